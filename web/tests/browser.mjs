// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The built page served on a loopback port of its own, and a browser driven through
// its own WebDriver (Debian's chromedriver here), with the few helpers the tests and
// the screenshots share.
import { createReadStream, existsSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { extname, join, resolve } from "node:path";

const require = createRequire(import.meta.url);
const { Builder, By, Key } = require("selenium-webdriver");
const chrome = require("selenium-webdriver/chrome");
export { Key };

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
    ".json": "application/json", ".gif": "image/gif", ".png": "image/png",
    ".woff2": "font/woff2", ".wasm": "application/wasm", ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json" };

// Serves `folder` on 127.0.0.1; resolves to the server and its address.
export async function serve(folder) {
    const site = resolve(folder);
    const server = createServer((request, response) => {
        const path = join(site, decodeURIComponent(new URL(request.url, "http://x").pathname));
        const file = path.endsWith("/") ? join(path, "index.html") : path;
        if (!file.startsWith(site) || !existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
        createReadStream(file).pipe(response);
    });
    await new Promise((done) => server.listen(0, "127.0.0.1", done));
    return { server, address: `http://127.0.0.1:${server.address().port}/` };
}

// A headless Chromium at `address`, with the page's login window up.
export async function open(address, { language = "sv-SE", width = 1024, height = 768 } = {}) {
    const options = new chrome.Options()
        .setChromeBinaryPath("/usr/bin/chromium")
        .addArguments("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
            "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", `--lang=${language}`, `--window-size=${width},${height}`)
        .setUserPreferences({ "intl.accept_languages": language });
    const driver = await new Builder()
        .forBrowser("chrome")
        .setChromeOptions(options)
        .setChromeService(new chrome.ServiceBuilder("/usr/bin/chromedriver"))
        .build();
    await driver.get(address);
    await driver.wait(async () => (await driver.findElements(By.css("#frmLOGIN"))).length > 0, 10000);
    return new Page(driver);
}

export class Page {
    constructor(driver) {
        this.driver = driver;
    }

    control(window, name) {
        return this.driver.findElement(By.css(`#${window} [data-name="${name}"]`));
    }

    async click(window, name) {
        await (await this.control(window, name)).click();
    }

    // What a control shows, whether or not it is visible.
    async text(window, name) {
        return this.driver.executeScript(
            (w, n) => document.querySelector(`#${w} [data-name="${n}"]`).textContent, window, name);
    }

    async value(window, name) {
        return (await this.control(window, name)).getAttribute("value");
    }

    async visible(window, name) {
        return (await this.control(window, name)).isDisplayed();
    }

    async windows() {
        return this.driver.executeScript(
            () => [...document.querySelectorAll("#desk > .window")].map((w) => w.id));
    }

    async focused() {
        return this.driver.executeScript(() => document.activeElement.dataset.name ?? "");
    }

    async heard() {
        return this.driver.executeScript(() => document.getElementById("heard").textContent);
    }

    // Keys to whatever has the focus, as a pupil types them.
    async type(...keys) {
        await this.driver.actions().sendKeys(...keys).perform();
    }

    async ctrl(letter) {
        await this.driver.actions().keyDown(Key.CONTROL).sendKeys(letter).keyUp(Key.CONTROL).perform();
    }

    async box(selector) {
        return (await this.driver.findElement(By.css(selector))).getRect();
    }

    // Chromium's own accessibility tree: [role, name] of every node that has a name.
    async accessibilityTree() {
        const { nodes } = await this.driver.sendAndGetDevToolsCommand(
            "Accessibility.getFullAXTree", {});
        return nodes.filter((n) => !n.ignored && n.name?.value)
            .map((n) => [n.role?.value, n.name.value]);
    }

    async close() {
        await this.driver.quit();
    }
}
