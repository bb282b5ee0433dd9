// The browser version in headless Chromium, played with the protocol's touch
// events: the title, level 1 walked to its end with the same events as the
// headless game given the same taps with sound starting at the first touch,
// progress kept over a reload, the page hidden, no storage at all, two
// fingers and a cancel.
// (Chromium lets a reloaded page play sound at once: the touches before the
// reload count for it, so the sound is checked on the first load.)
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {serve} = require('../../tools/web/serve');
const {HeadlessRun, centreOf} = require('./lib/headless');
const {launchBrowser, GamePage} = require('./lib/browser');

const site = process.env.PB_WEB_SITE;
const game = process.env.PB_GAME;
const kFrame = 1 / 60;

// What a run compares: the events of these kinds, without their times.
function comparable(events, kinds = ['scene', 'store', 'anim']) {
    return events.filter((e) => kinds.includes(e.ev)).map(({t, ...rest}) => rest);
}

// The events from the background's music pause on (after the last scene change).
function fromBackground(events) {
    const lastScene = events.findLastIndex((e) => e.ev === 'scene');
    const pause = events.findIndex((e, i) => i > lastScene && e.ev === 'music' && e.op === 'pause');
    assert.ok(pause > 0, 'the music paused in the background');
    return events.slice(pause);
}

function frames(seconds) {
    return Math.ceil(seconds / kFrame - 1e-4);
}

// Steps played by the headless game as a script and in the page as touches,
// frame for frame: {wait: S}, {tap: [x, y]}, {hide: true}, {show: true}.
class Steps {
    constructor(headless) {
        this.headless = headless;
        this.list = [];
    }
    wait(seconds) {
        return this.add({wait: seconds}, `wait ${seconds}`);
    }
    tap(at) {
        return this.add({tap: at}, `tap ${at[0]} ${at[1]}`);
    }
    hide() {
        return this.add({hide: true}, 'background');
    }
    show() {
        return this.add({show: true}, 'foreground');
    }
    // Runs the step headless and returns the scene dump after it.
    add(step, line) {
        this.list.push(step);
        return this.headless.run([line]);
    }
}

// Plays steps in the page from where the last call left off.
class Player {
    constructor(page) {
        this.page = page;
        this.frame = 0;
    }
    async play(steps) {
        const page = this.page;
        for (const step of steps) {
            if (step.wait !== undefined) {
                this.frame += frames(step.wait);
                await page.untilFrame(this.frame);
            } else if (step.tap) {
                // As in a script: each event is delivered at the next frame, and one frame passes.
                await page.touch('touchStart', [[1, step.tap]]);
                await page.untilFrame(++this.frame);
                await page.touch('touchEnd', []);
                await page.untilFrame(++this.frame);
            } else if (step.hide) {
                await page.hide();  // the page steps its one background frame itself
                ++this.frame;
            } else {
                await page.show();
                await page.untilFrame(++this.frame);
            }
        }
    }
}

// Distinct colours in a PNG screenshot (8-bit RGBA or RGB, no interlace).
function colourCount(png) {
    let offset = 8;
    let width = 0;
    let height = 0;
    let channels = 4;
    const data = [];
    while (offset < png.length) {
        const length = png.readUInt32BE(offset);
        const type = png.toString('ascii', offset + 4, offset + 8);
        const body = png.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            channels = body[9] === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            data.push(body);
        }
        offset += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const colours = new Set();
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? line[i - channels] : 0;
            const b = previous[i];
            const c = i >= channels ? previous[i - channels] : 0;
            const p = a + b - c;
            const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c)
                ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
            const add = [0, a, b, (a + b) >> 1, paeth][filter];
            line[i] = (line[i] + add) & 0xff;
        }
        for (let x = 0; x < width; x += 2) {
            colours.add(line.readUIntBE(x * channels, 3));
        }
        previous = line;
    }
    return colours.size;
}

// The headless runs: level 1 walked from a fresh store, then a second launch on
// the stored progress that opens level 1 again and goes to the background and back.
async function headlessRuns(dir) {
    const settings = path.join(dir, 'settings.json');
    const first = new Steps(new HeadlessRun(game, dir, settings));
    let dump = await first.wait(6.5);
    await first.tap(centreOf(dump, 'home mate Main_play_button.png'));
    dump = await first.wait(3);
    await first.tap(centreOf(dump, 'level mate level_1.png'));
    dump = await first.wait(3);
    for (let step = 0; step < 29; ++step) {
        await first.tap(centreOf(dump, step % 2 ? 'Phase1_right.png' : 'Phase1_left.png'));
        dump = await first.wait(0.6);
    }
    await first.wait(5);
    const walk = await first.headless.finish();

    const second = new Steps(new HeadlessRun(game, dir, settings));
    dump = await second.wait(6.5);
    await second.tap(centreOf(dump, 'home mate Main_play_button.png'));
    dump = await second.wait(3);
    await second.tap(centreOf(dump, 'level mate level_1.png'));
    await second.wait(3);
    await second.hide();
    await second.show();
    await second.wait(0.5);
    const reload = await second.headless.finish();
    return {walk, walkSteps: first.list, reload, reloadSteps: second.list};
}

test('the browser version', {timeout: 900000}, async (t) => {
    assert.ok(site && fs.existsSync(path.join(site, 'cubbynestling.wasm')),
              `no browser build in ${site}: ./test builds it (tools/web/build.sh)`);
    assert.ok(game && fs.existsSync(game), `no desktop game at ${game}`);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pb-web-'));
    const server = await serve(site, 0);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const url = `${origin}/?seed=1`;
    const hits = [];
    server.on('request', (request) => {
        if (request.url.startsWith('/collect')) hits.push(request.url);
    });
    const browser = await launchBrowser(path.join(dir, 'profile'));
    t.after(async () => {
        await browser.close();
        server.close();
        fs.rmSync(dir, {recursive: true, force: true});
    });
    const runs = await headlessRuns(dir);
    assert.ok(runs.walk.some((e) => e.ev === 'store' && e.key === 'levelNoSeq' && e.value === 2),
              'the headless walk completes level 1');
    const page = await GamePage.open(browser, url);
    let player = new Player(page);

    await t.test('the page loads and shows the title in many colours', async () => {
        await player.play(runs.walkSteps.slice(0, 1));
        const scenes = page.trace().filter((e) => e.ev === 'scene').map((e) => e.layer);
        assert.deepEqual(scenes, ['SplashScreen', 'Mainscreen']);
        const shot = await page.screenshot(path.join(dir, 'title.png'));
        const colours = colourCount(shot);
        assert.ok(colours > 500, `the title shows ${colours} colours`);
        assert.equal(await page.soundState(), 'suspended', 'no sound before the first touch');
    });

    await t.test('touches walk level 1 to its end with the events of the headless run', async () => {
        await player.play(runs.walkSteps.slice(1, 2));
        await page.until('Module.soundState() === "running"', 5000);
        await player.play(runs.walkSteps.slice(2));
        assert.deepEqual(comparable(page.trace()), comparable(runs.walk));
        assert.deepEqual(page.errors, []);
        assert.ok(page.trace().some((e) => e.ev === 'http' && e.op === 'send'), 'a screen view');
        assert.deepEqual(hits, [], 'without an endpoint no screen view leaves the page');
    });

    await t.test('a reload keeps the progress', async () => {
        await page.load(url);
        player = new Player(page);
        await player.play(runs.reloadSteps.slice(0, 5));
        assert.equal(JSON.parse(await page.readFile('/persist/settings.json')).levelNoSeq, 2);
        const stored = comparable(page.trace(), ['store']);
        assert.ok(!stored.some((e) => e.key === 'IsFirstTime'), 'no first launch again');
        assert.deepEqual(comparable(page.trace(), ['scene', 'store']),
                         comparable(runs.reload, ['scene', 'store']));
    });

    await t.test('hiding the page is the background, showing it the foreground', async () => {
        await player.play(runs.reloadSteps.slice(5));
        const kinds = ['music', 'sound', 'store', 'scene'];
        assert.deepEqual(comparable(fromBackground(page.trace()), kinds),
                         comparable(fromBackground(runs.reload), kinds));
    });

    await t.test('with an endpoint, screen views go out through fetch', async () => {
        const viewing = await GamePage.open(browser, `${url}&analytics-url=${origin}&tracking-id=UA-7`);
        await new Player(viewing).play(runs.walkSteps.slice(0, 5));
        // Each answer reaches the game at a frame after the request reached the server.
        const answered = () => viewing.trace().filter((e) => e.ev === 'http' && e.op === 'done');
        for (let i = 0; i < 200 && !(hits.length && answered().length === hits.length); ++i) {
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        const done = answered();
        assert.ok(hits.length > 0 && hits.every((hit) => hit.includes('tid=UA-7')), hits.join(' '));
        assert.equal(done.length, hits.length);
        assert.ok(done.every((e) => e.status === 404 && e.url.startsWith(origin + '/collect')));
        await viewing.page.close();
        await page.page.bringToFront();
    });

    await t.test('Escape is the back key', async () => {
        const keys = await GamePage.open(browser, url);
        const player = new Player(keys);
        await player.play(runs.walkSteps.slice(0, 3));
        await keys.page.keyboard.press('Escape');
        await player.play([{wait: 0.5}]);
        const scenes = keys.trace().filter((e) => e.ev === 'scene').map((e) => e.layer);
        assert.deepEqual(scenes, ['SplashScreen', 'Mainscreen', 'levelscreen', 'Mainscreen']);
        await keys.page.close();
        await page.page.bringToFront();
    });

    await t.test('two fingers and a cancel reach the game as fingers 0 and 1 and a cancel', async () => {
        await page.evaluate('window.pbTouches = []');
        await page.touch('touchStart', [[7, [200, 300]]]);
        await page.touch('touchStart', [[7, [200, 300]], [9, [500, 600]]]);
        await page.touch('touchMove', [[7, [260, 300]], [9, [500, 600]]]);
        await page.touch('touchEnd', []);
        await page.touch('touchStart', [[3, [400, 100]]]);
        await page.touch('touchCancel', []);
        const got = await page.receivedTouches();
        const expected = [['down', 0, 200, 300], ['down', 1, 500, 600], ['move', 0, 260, 300],
                          ['up', 0, 260, 300], ['up', 1, 500, 600], ['down', 0, 400, 100],
                          ['cancel', 0, 400, 100]];
        assert.deepEqual(got.map((e) => [e.phase, e.finger]), expected.map((e) => e.slice(0, 2)));
        // Positions come back in design points, within the page's pixel rounding.
        got.forEach((e, i) => {
            assert.ok(Math.abs(e.x - expected[i][2]) <= 2 && Math.abs(e.y - expected[i][3]) <= 2,
                      `touch ${i} at ${e.x}, ${e.y}`);
        });
    });

    await t.test('without storage the game plays on, by mouse here, and says once that progress is not kept', async () => {
        const blocked = await GamePage.open(browser, url, () => {
            Object.defineProperty(window, 'indexedDB', {value: undefined});
        });
        const player = new Player(blocked);
        await player.play(runs.walkSteps.slice(0, 1));
        const play = await blocked.toPage(runs.walkSteps[1].tap);
        await blocked.page.mouse.click(play.x, play.y);
        await player.play(runs.walkSteps.slice(2, 3));
        assert.deepEqual(blocked.trace().filter((e) => e.ev === 'scene').map((e) => e.layer),
                         ['SplashScreen', 'Mainscreen', 'levelscreen']);
        assert.equal(blocked.lines.filter((l) => l.includes('progress cannot be kept')).length, 1);
        assert.equal(await blocked.evaluate('document.getElementById("note").hidden'), false);
        await blocked.page.close();
    });
});
