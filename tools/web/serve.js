// A static file server for the browser version on 127.0.0.1 only.
//   node tools/web/serve.js DIR [PORT]   (port 0 picks a free one)
// Also used by the browser test through serve(dir, port).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
};

function serve(dir, port) {
    const root = path.resolve(dir);
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
        const file = path.join(root, path.normalize(name));
        if (!file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        fs.stat(file, (error, stat) => {
            if (error || !stat.isFile()) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, {
                'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                'Content-Length': stat.size,
                'Cache-Control': 'no-cache',
            });
            fs.createReadStream(file).pipe(response);
        });
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => resolve(server));
    });
}

if (require.main === module) {
    const [dir, port = '8000'] = process.argv.slice(2);
    serve(dir, Number(port)).then((server) => {
        console.log(`Cubby Nestling in the browser: http://127.0.0.1:${server.address().port}/`);
    }, (error) => {
        console.error(`web: cannot serve on port ${port}: ${error.message}`);
        process.exit(1);
    });
}

module.exports = {serve};
