// The browser build in headless Chromium as a phone: it loads and draws, a touch drag plays, the built-in
// player wins levels whose events reach a loopback collector, and a reload resumes at the saved level.
// Prints what it measured (download, first frame, frame times, wasm heap) for the budgets.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {test, before, after} = require('node:test');
const h = require('./harness.cjs');

let server;
let collector;
let browser;

before(async () => {
  server = await h.startPageServer();
  collector = await h.startCollector();
  browser = await h.launchPhone();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  if (collector) await collector.close();
});

// Runs `body` with a page in a browser context of its own (its own IndexedDB), posting to the loopback
// collector; the context closes however the body ends, so no page of a failed test plays on beside the next.
async function withPage(query, body, target = collector) {
  const context = await browser.createBrowserContext();
  const log = [];
  try {
    const page = await h.openPage(context, `${server.url}/index.html?collector=${target.url}&${query}`, log);
    await body(page, log);
  } finally {
    await context.close();
  }
}

function eventsOf(type, installation) {
  return collector.events.filter((e) => e.event_type === type &&
                                        (installation === undefined || e.installation_id === installation));
}

async function waitForEvents(type, count, limitMs, installation) {
  const found = await h.waitFor(() => eventsOf(type, installation).length >= count, limitMs);
  assert.ok(found, `${count} "${type}" event(s) within ${limitMs / 1000} s; got ${eventsOf(type, installation).length}`);
  return eventsOf(type, installation);
}

function readDataFile(page, name) {
  return page.evaluate((file) => {
    try {
      return new TextDecoder().decode(Module.FS.readFile('/data/' + file));
    } catch {
      return null;
    }
  }, name);
}

test('the download is at most 6 MB gzip-compressed', () => {
  let total = 0;
  const sizes = {};
  for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    sizes[name] = zlib.gzipSync(fs.readFileSync(path.join(h.buildDir, name)), {level: 9}).length;
    total += sizes[name];
  }
  console.log(`measured: download gzip ${JSON.stringify(sizes)}, total ${(total / 1e6).toFixed(2)} MB`);
  assert.ok(total <= 6e6, `the page's files take ${total} bytes gzip-compressed`);
});

test('the first frame is drawn within 3 s of loading, as the canvas pixels show', async () => {
  await withPage('seed=1', async (page) => {
    // Waits at most 3 s from the navigation for a drawn picture (many colours, not a cleared canvas).
    const colours = await h.waitInPage(page, h.canvasColours, 3000, 8);
    const first = await page.evaluate(() => (window.Module && Module.thFrames ? Module.thFrames.first : null));
    console.log(`measured: first frame ended ${first === null ? 'never' : first.toFixed(0) + ' ms'} after navigation`);
    assert.ok(colours >= 8, `the canvas shows ${await page.evaluate(h.canvasColours, 0)} colours 3 s after loading`);
  });
});

test('a touch drag reaches the engine as a finger, throws the goalkeeper and the level plays out', async () => {
  await withPage('seed=2', async (page, log) => {
    await h.waitInPage(page, () => window.Module && Module.thFrames && Module.thFrames.count > 0, 20000);
    const logged = (text) => log.some((line) => line.includes(text));
    assert.ok(await h.waitFor(() => logged('application_start ='), 20000), 'the application started');
    const cdp = await page.createCDPSession();
    const point = (x, y) => [{x, y, id: 0, radiusX: 5, radiusY: 5, force: 1}];
    const drag = async () => {
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(195, 600)});
      for (let i = 1; i <= 12; i++) {
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(195 - i * 4, 600 + i * 12)});
        await new Promise((r) => setTimeout(r, 40));
      }
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    };
    // The first drag starts the level (after its countdown); the next ones throw the goalkeeper at the
    // balls, until the level ends won or lost.
    await drag();
    assert.ok(await h.waitInPage(page, () => Module.thFrames.touchFrames, 5000), 'the engine saw the finger');
    assert.ok(await h.waitFor(() => logged('start_level ='), 30000),
              'the drag started the level; the page logged:\n' + log.slice(-20).join('\n'));
    const end = Date.now() + 120000;
    while (!logged('end_level =') && Date.now() < end) {
      await drag();
      await new Promise((r) => setTimeout(r, 1500));
    }
    assert.ok(logged('end_level ='), 'the level ended; the page logged:\n' + log.slice(-20).join('\n'));
    await waitForEvents('end_level', 1, 30000);
  });
});

test('the built-in player wins levels, their events reach the collector, and a reload resumes', async () => {
  const known = new Set(collector.events.map((e) => e.installation_id));
  await withPage('seed=3&autoplay=1', async (page, log) => {
    await h.waitInPage(page, () => window.Module && Module.thFrames && Module.thFrames.count > 0, 20000);
    // This page's installation: the one whose application_start the collector had not seen before.
    const fresh = () => eventsOf('application_start').find((e) => !known.has(e.installation_id));
    assert.ok(await h.waitFor(fresh, 30000), 'the application_start event reached the collector');
    const installation = fresh().installation_id;
    assert.match(installation, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);

    // The steady frame time over 600 frames of play, from performance.now in the page.
    const from = await page.evaluate(() => Module.thFrames.count);
    await h.waitInPage(page, (n) => Module.thFrames.count >= n + 600, 120000, from);
    const frames = await page.evaluate(() => ({work: Module.thFrames.work.slice(-600),
                                              at: Module.thFrames.at.slice(-601), heap: Module.thFrames.heapPeak}));
    const sorted = (list) => [...list].sort((a, b) => a - b);
    const intervals = sorted(frames.at.slice(1).map((t, i) => t - frames.at[i]));
    const work = sorted(frames.work);
    const pick = (list, q) => list[Math.min(list.length - 1, Math.floor(q * list.length))].toFixed(1);
    console.log(`measured: over 600 frames of autoplay, frame interval median ${pick(intervals, 0.5)} ms, ` +
                `p95 ${pick(intervals, 0.95)} ms; frame work median ${pick(work, 0.5)} ms, p95 ${pick(work, 0.95)} ms`);

    const wins = () => eventsOf('end_level', installation).filter((e) => JSON.parse(e.value).win === true);
    assert.ok(await h.waitFor(() => wins().length >= 2, 240000),
              `two levels won; end_level values: ${eventsOf('end_level', installation).map((e) => e.value)}\n` +
              log.slice(-15).join('\n'));
    const heap = await page.evaluate(() => Module.thFrames.heapPeak);
    console.log(`measured: wasm heap peak ${(heap / 1048576).toFixed(1)} MiB`);

    // The save is in IndexedDB once synced; the reload reads it back.
    const saved = await h.waitInPage(page, async () => {
      const s = Module.thStorage;
      return s && !s.running && s.done > 0;
    }, 10000);
    assert.ok(saved, 'the data directory was synced to IndexedDB');
    const save = JSON.parse(await readDataFile(page, 'Save.data'));
    assert.ok(save.Level >= 2, 'the save holds the level reached: ' + JSON.stringify(save));
    const startsBefore = eventsOf('application_start', installation).length;

    // The built-in player starts the resumed level at once and the page logs it; the events say whose.
    log.length = 0;
    await page.goto(`${server.url}/index.html?collector=${collector.url}&seed=3&autoplay=1`);
    await waitForEvents('application_start', startsBefore + 1, 30000, installation);
    const startLine = await h.waitFor(() => log.find((line) => line.includes('start_level =')), 60000);
    assert.ok(startLine, 'the reloaded page started a level; it logged:\n' + log.slice(-20).join('\n'));
    const level = Number(/levelId : (\d+)/.exec(startLine)[1]);
    // The player may have won another level between the read and the reload: the save read back is the
    // one the page resumed from, at least as far as the one read before.
    const reread = JSON.parse(await readDataFile(page, 'Save.data'));
    assert.ok(reread.Level >= save.Level, `the reloaded save ${JSON.stringify(reread)} keeps ${JSON.stringify(save)}`);
    assert.equal(level, reread.Level, 'the reloaded page starts the saved level');
  });
});

test('events a collector refused are kept in IndexedDB and posted by the reloaded page', async () => {
  const refusing = await h.startCollector({refuseOrigins: true});
  try {
    await withPage('seed=4&autoplay=1', async (page, log) => {
      // The refusing server's answers are network errors to the page: the events stay with the sender.
      assert.ok(await h.waitFor(() => log.some((line) => /failed .*; they are kept for a later batch/.test(line)),
                                30000), 'a post failed and its events were kept; the page logged:\n' +
                                        log.slice(-20).join('\n'));
      assert.equal(refusing.events.length, 0, 'no post got through a refused origin');
      const idFile = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/data/game_event_iid.dat')));
      const installation = /[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}/.exec(idFile)[0];
      // The sender stores the events it could not post; the frame that wrote the file started its sync to
      // IndexedDB, so once the file shows and no sync runs, the reload finds it.
      assert.ok(await h.waitInPage(page, () => Module.FS.readdir('/data').includes('event-storage-path-4.dat') &&
                                              !Module.thStorage.running, 60000),
                'the unsent events were stored and synced');
      // The reloaded page, whose collector takes them, posts them with its own.
      await page.goto(`${server.url}/index.html?collector=${collector.url}&seed=4`);
      await waitForEvents('application_start', 2, 60000, installation);
    }, refusing);
  } finally {
    await refusing.close();
  }
});
