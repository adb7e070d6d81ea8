// Firefox ESR for the Python page tests, driven over WebDriver BiDi with puppeteer-core
// (Debian has no geckodriver). One JSON command a line on stdin, one JSON answer a line on
// stdout: {"do": "get", "args": [url]} -> {"value": ...} or {"error": "..."}.
// Usage: node firefox_bridge.mjs PROFILE_DIR WIDTH HEIGHT [coarse]; "coarse" makes the page's
// primary pointer a finger's, as on a touch screen (Firefox has no touch emulation headless).
import puppeteer from 'puppeteer-core';
import readline from 'node:readline';

const [profile, width, height, pointer] = process.argv.slice(2);
const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: '/usr/bin/firefox-esr',
  headless: true,
  protocol: 'webDriverBiDi',
  userDataDir: profile,
  defaultViewport: { width: Number(width), height: Number(height) },
  // Nothing of the browser's own reaches out of this closed network.
  extraPrefsFirefox: {
    'app.update.enabled': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'media.autoplay.default': 0,
    ...(pointer === 'coarse' ? { 'ui.primaryPointerCapabilities': 1 } : {})
  }
});
const pages = [(await browser.pages())[0] || await browser.newPage()];
await pages[0].setViewport({ width: Number(width), height: Number(height) });
const page = () => pages[pages.length - 1];
const KEYS = { Enter: 'Enter', Escape: 'Escape' };

const commands = {
  get: (url) => page().goto(url, { waitUntil: 'load' }).then(() => null),
  reload: () => page().reload({ waitUntil: 'load' }).then(() => null),
  // The body of a function, as selenium's execute_script takes it.
  js: (body, ...args) => page().evaluate((b, a) => new Function(b)(...a), body, args),
  // Run before the page's own scripts in every document the tab loads from now on.
  onNewDocument: (source) => page().evaluateOnNewDocument(source).then(() => null),
  click: (selector) => page().click(selector),
  contextClick: (selector) => page().click(selector, { button: 'right' }),
  type: async (selector, text) => {
    await page().click(selector, { count: 3 });
    await page().keyboard.press('Backspace');
    await page().keyboard.type(text);
  },
  key: (name) => page().keyboard.press(KEYS[name]),
  newTab: async (url) => {
    pages.push(await browser.newPage());
    await page().setViewport({ width: Number(width), height: Number(height) });
    await page().goto(url, { waitUntil: 'load' });
  },
  closeTab: async () => { await pages.pop().close(); },
  quit: async () => { await browser.close(); process.exit(0); }
};

const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  const command = JSON.parse(line);
  let answer;
  try {
    const value = await commands[command.do](...command.args);
    answer = { value: value === undefined ? null : value };
  } catch (error) {
    answer = { error: String(error && error.stack || error) };
  }
  process.stdout.write(JSON.stringify(answer) + '\n');
}
await browser.close();
