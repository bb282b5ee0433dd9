// The browser version in the system Chromium, headless, driven over the
// DevTools protocol: real touch events on the canvas, the trace read from the
// console, frames counted by the page.
'use strict';
const puppeteer = require('puppeteer-core');
const {execFileSync} = require('child_process');
const {readTrace} = require('./headless');

const kTracePrefix = 'pbtrace ';

function findChromium() {
    if (process.env.PB_CHROMIUM) return process.env.PB_CHROMIUM;
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
        try {
            return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
        } catch {
            // next name
        }
    }
    throw new Error('no chromium on PATH (set PB_CHROMIUM)');
}

async function launchBrowser(userDataDir) {
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                  // As on a phone: no sound until the child touches the page.
                  '--autoplay-policy=document-user-activation-required'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    return puppeteer.launch({executablePath: findChromium(), headless: true, args, userDataDir,
                             defaultViewport: {width: 600, height: 800, hasTouch: true}});
}

class GamePage {
    constructor(page) {
        this.page = page;
        this.lines = [];
        this.errors = [];
        this.touches = [];
        page.on('console', (message) => this.lines.push(message.text()));
        page.on('pageerror', (error) => this.errors.push(error.message));
    }

    // `before`: script run in the page before its own (to take something away from it).
    static async open(browser, url, before) {
        const game = new GamePage(await browser.newPage());
        game.browser = browser;
        game.cdp = await game.page.createCDPSession();
        if (before) await game.page.evaluateOnNewDocument(before);
        await game.load(url);
        return game;
    }

    async load(url) {
        this.lines = [];
        await this.page.goto(url);
        await this.until('typeof Module.frames === "number" && Module.frames > 0', 60000);
        await this.evaluate(`window.pbTouches = [];
            Module.touched = (phase, finger, x, y) => window.pbTouches.push({phase, finger, x, y});`);
    }

    // Evaluates in the page without counting as a user gesture (puppeteer's own
    // evaluate does count, and would let the page play sound untouched).
    async evaluate(expression) {
        const {result, exceptionDetails} = await this.cdp.send('Runtime.evaluate',
            {expression, returnByValue: true, awaitPromise: true, userGesture: false});
        if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
        return result.value;
    }

    async until(expression, timeout = 120000) {
        const deadline = Date.now() + timeout;
        while (!(await this.evaluate(`(() => { try { return !!(${expression}); } catch { return false; } })()`))) {
            if (Date.now() > deadline) throw new Error(`timed out waiting for ${expression}`);
            await new Promise((resolve) => setTimeout(resolve, 4));
        }
    }

    trace() {
        return readTrace(this.lines.filter((l) => l.startsWith(kTracePrefix))
            .map((l) => l.slice(kTracePrefix.length)));
    }

    untilFrame(frame) {
        return this.until(`Module.frames >= ${frame}`);
    }

    // Design points (origin bottom-left, y up) to the page's CSS pixels.
    async toPage([x, y]) {
        if (!this.canvas) {
            this.canvas = await this.evaluate(`(() => {
                const r = document.getElementById('canvas').getBoundingClientRect();
                return {left: r.left, top: r.top, width: r.width, height: r.height};
            })()`);
        }
        const c = this.canvas;
        return {x: c.left + x / 768 * c.width, y: c.top + (1 - y / 1024) * c.height};
    }

    // One protocol touch event: type touchStart/touchMove/touchEnd/touchCancel and
    // the points still on the screen after it, each [id, [x, y]] in design points.
    async touch(type, points) {
        const touchPoints = [];
        for (const [id, at] of points) touchPoints.push({...(await this.toPage(at)), id});
        await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
    }

    // Another tab in front hides the page; the game goes to the background.
    async hide() {
        this.other = this.other || await this.browser.newPage();
        await this.other.bringToFront();
        await this.until('document.visibilityState === "hidden"');
    }

    async show() {
        await this.page.bringToFront();
        await this.until('document.visibilityState === "visible"');
    }

    receivedTouches() {
        return this.evaluate('window.pbTouches');
    }

    soundState() {
        return this.evaluate('Module.soundState()');
    }

    // A file of the page's virtual file system as text.
    readFile(name) {
        return this.evaluate(`FS.readFile(${JSON.stringify(name)}, {encoding: 'utf8'})`);
    }

    async screenshot(file) {
        const canvas = await this.page.$('#canvas');
        return canvas.screenshot({path: file});
    }
}

module.exports = {launchBrowser, GamePage};
