// Runs the check of web/compat (tests/web/CompatCheck.cpp, built by scripts/web --build) under Node.
'use strict';
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const path = require('node:path');
const {test} = require('node:test');
const {buildDir} = require('./harness.cjs');

test('the C++ library parts web/compat adds behave as the standard says', () => {
  let output;
  try {
    output = execFileSync(process.execPath, [path.join(buildDir, 'web_compat_check.js')], {encoding: 'utf8'});
  } catch (error) {
    assert.fail(String(error.stdout) + String(error.stderr));
  }
  assert.match(output, /^passed: 0 failure\(s\)$/m, output);
});
