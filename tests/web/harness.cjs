// What the browser tests share: a static server for build-web/, a loopback stand-in of the event collector
// that answers CORS preflights, and headless Chromium as a phone (390x844 CSS pixels, ratio 3, touch).
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const root = path.resolve(__dirname, '../..');
const buildDir = process.env.TH_WEB_BUILD || path.join(root, 'build-web');
const puppeteer = require(path.join(buildDir, 'node/node_modules/puppeteer-core'));

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream'};

function listen(server) {
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server.address().port)));
}

// Serves the page's files, gzip-compressed when the browser asks (as a real host would).
async function startPageServer() {
  const server = http.createServer((req, res) => {
    const name = path.basename(new URL(req.url, 'http://x').pathname) || 'index.html';
    const file = path.join(buildDir, name);
    if (!types[path.extname(name)] || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    res.writeHead(200, {'Content-Type': types[path.extname(name)], 'Cache-Control': 'no-store',
                        ...(gzip ? {'Content-Encoding': 'gzip'} : {})});
    res.end(gzip ? zlib.gzipSync(body) : body);
  });
  const port = await listen(server);
  return {url: `http://127.0.0.1:${port}`, close: () => new Promise((r) => server.close(r))};
}

// Records every event post and session ping; answers preflights for loopback origins, unless
// `refuseOrigins`, when it answers as a server that allows no page's origin.
async function startCollector({refuseOrigins = false} = {}) {
  const events = [];
  const pings = [];
  const server = http.createServer((req, res) => {
    const origin = req.headers.origin || '';
    const cors = !refuseOrigins && /^http:\/\/(127\.0\.0\.1|localhost)(:\d+)?$/.test(origin)
      ? {'Access-Control-Allow-Origin': origin, 'Access-Control-Allow-Methods': 'POST, OPTIONS',
         'Access-Control-Allow-Headers': req.headers['access-control-request-headers'] || '',
         'Access-Control-Max-Age': '600', 'Vary': 'Origin'}
      : {};
    if (req.method === 'OPTIONS') {
      res.writeHead(204, cors).end();
      return;
    }
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const body = Buffer.concat(chunks).toString('utf8');
      const route = new URL(req.url, 'http://x').pathname;
      if (req.method === 'POST' && route === '/ev') {
        for (const line of body.split('\n').filter(Boolean)) {
          try {
            const parsed = JSON.parse(line);
            const list = Array.isArray(parsed) ? parsed : Array.isArray(parsed.events) ? parsed.events : [parsed];
            for (const e of list) events.push(e);
          } catch {
            events.push({unparsed: line});
          }
        }
      } else if (req.method === 'POST' && route === '/ping') {
        pings.push(body);
      } else {
        res.writeHead(404, cors).end();
        return;
      }
      res.writeHead(200, {...cors, 'Content-Type': 'application/json'}).end('{}');
    });
  });
  const port = await listen(server);
  return {url: `http://127.0.0.1:${port}`, events, pings, close: () => new Promise((r) => server.close(r))};
}

async function launchPhone() {
  const browser = await puppeteer.launch({
    executablePath: process.env.TH_CHROMIUM || '/usr/bin/chromium',
    headless: 'new',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=no-user-gesture-required'],
  });
  return browser;
}

async function openPage(context, url, log = []) {
  const page = await context.newPage();
  await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                      userAgent: await context.browser().userAgent()});
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.goto(url);
  return page;
}

// Polls `probe` in the page until it returns a truthy value or `limitMs` passes; returns the last value.
async function waitInPage(page, probe, limitMs, arg) {
  const end = Date.now() + limitMs;
  for (;;) {
    const value = await page.evaluate(probe, arg);
    if (value || Date.now() > end) return value;
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function waitFor(check, limitMs) {
  const end = Date.now() + limitMs;
  for (;;) {
    const value = check();
    if (value || Date.now() > end) return value;
    await new Promise((r) => setTimeout(r, 100));
  }
}

// How many distinct colours the canvas shows (sampled on a grid), read back from its pixels; 0 for fewer
// than `least` (a cleared or blank canvas).
function canvasColours(least) {
  const canvas = document.getElementById('canvas');
  if (!canvas || canvas.width < 2) return 0;
  const copy = document.createElement('canvas');
  copy.width = 64;
  copy.height = 128;
  const context = copy.getContext('2d');
  context.drawImage(canvas, 0, 0, 64, 128);
  const pixels = context.getImageData(0, 0, 64, 128).data;
  const seen = new Set();
  for (let i = 0; i < pixels.length; i += 4) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  return seen.size >= least ? seen.size : 0;
}

module.exports = {buildDir, startPageServer, startCollector, launchPhone, openPage, waitInPage, waitFor,
                  canvasColours};
