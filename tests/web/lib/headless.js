// The desktop game run headless under a script fed line by line, to learn
// where things are (scene dumps) and which events the same taps give.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const path = require('path');

class HeadlessRun {
    constructor(binary, dir, settings) {
        this.dir = dir;
        this.tracePath = path.join(dir, `trace-${Date.now()}-${Math.random()}.jsonl`);
        this.dumps = 0;
        this.game = spawn(binary, ['--headless', '--seed', '1', '--script', '-', '--trace',
                                   this.tracePath, '--settings', settings],
                          {stdio: ['pipe', 'ignore', 'inherit']});
        this.exited = new Promise((resolve) => this.game.on('exit', resolve));
    }

    // Runs the lines, then returns the scene dump taken after them.
    async run(lines) {
        const file = path.join(this.dir, `dump-${this.dumps++}.json`);
        this.game.stdin.write(lines.map((l) => l + '\n').join('') + `dump ${file}\n`);
        for (let i = 0; i < 1200; ++i) {
            try {
                return JSON.parse(fs.readFileSync(file, 'utf8'));
            } catch {
                await new Promise((resolve) => setTimeout(resolve, 50));
            }
        }
        throw new Error('the headless game wrote no dump for: ' + lines.join('; '));
    }

    async finish() {
        this.game.stdin.end('quit\n');
        const status = await this.exited;
        if (status !== 0) throw new Error(`the headless game exited with ${status}`);
        return readTrace(fs.readFileSync(this.tracePath, 'utf8').split('\n'));
    }
}

function readTrace(lines) {
    return lines.filter((line) => line.trim() !== '').map((line) => JSON.parse(line));
}

// The centre of the first node showing `image`, in design points.
function centreOf(dump, image) {
    const stack = [dump.scene];
    while (stack.length) {
        const node = stack.pop();
        if (node.image === image && node.visible !== false) {
            const [x, y, w, h] = node.box;
            return [x + w / 2, y + h / 2];
        }
        stack.push(...(node.children || []));
    }
    throw new Error(`nothing shows ${image}`);
}

module.exports = {HeadlessRun, centreOf, readTrace};
