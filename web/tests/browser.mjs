// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The built page served on a loopback port of its own, and a browser from Debian's
// packages driven as a pupil uses it: Chromium through chromedriver, WebKitGTK (the
// engine of Safari) through WebKitWebDriver on a private X server, and Firefox ESR
// through the WebDriver BiDi it speaks itself. The tests and the screenshots share
// these helpers; every engine answers the same Page calls.
import { execFileSync, spawn } from "node:child_process";
import {
    existsSync,
    mkdtempSync,
    readdirSync,
    readFileSync,
    rmSync,
    statSync,
    writeFileSync,
} from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { createConnection, createServer as createNetServer } from "node:net";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { gzipSync } from "node:zlib";

const require = createRequire(import.meta.url);
const { Builder, By, Key } = require("selenium-webdriver");
const { Pointer } = require("selenium-webdriver/lib/input");
const chrome = require("selenium-webdriver/chrome");
const WebSocket = require("ws");
export { Key };

const types = {
    ".html": "text/html",
    ".js": "text/javascript",
    ".css": "text/css",
    ".json": "application/json",
    ".gif": "image/gif",
    ".png": "image/png",
    ".woff2": "font/woff2",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
};

// Serves `folder` on 127.0.0.1 (on `port`, or any free one) as any web server does, with
// validators and "not modified" answers; resolves to the server, its address and a
// count of the bytes sent. With `gzip`, every answer is compressed, ahead of time as a
// web server does for static files (so that no answer waits for its compression);
// `kinds` names other content types by file name ending, as some servers do; `prefix`
// serves the folder under a path of its own ("/talsmedja/"); `headers` are sent with
// every answer (a policy); and `faults.fault(request, name)` may return what goes wrong
// with an answer: { status }, { truncate } (half the bytes), { cut } (so many bytes),
// { type }, { body } (with its type), { stall } (no answer at all), { drop } (the
// connection closed), or null. Change `faults.fault` to change what goes wrong.
export async function serve(
    folder,
    {
        port = 0,
        gzip = false,
        kinds = {},
        prefix = "/",
        headers: extra = {},
        faults = { fault: () => null },
    } = {},
) {
    const typeOf = { ...types, ...kinds };
    const site = resolve(folder);
    const sent = { bytes: 0, files: [] };
    // Compressed bytes by file, kept until the file changes.
    const compressed = new Map();
    const gzipped = (file, mtimeMs) => {
        let kept = compressed.get(file);
        if (!kept || kept.mtimeMs !== mtimeMs) {
            kept = { mtimeMs, bytes: gzipSync(readFileSync(file), { level: 9 }) };
            compressed.set(file, kept);
        }
        return kept.bytes;
    };
    if (gzip) {
        for (const name of readdirSync(site)) {
            gzipped(join(site, name), statSync(join(site, name)).mtimeMs);
        }
    }
    const server = createServer((request, response) => {
        const pathname = decodeURIComponent(new URL(request.url, "http://x").pathname);
        // The folder's own address without its closing slash gets its page too, as from a
        // server that does not redirect to add the slash.
        const name = pathname.startsWith(prefix)
            ? pathname.slice(prefix.length)
            : `${pathname}/` === prefix
              ? ""
              : null;
        const fault = name === null ? null : faults.fault(request, name || "index.html");
        if (fault?.hold) {
            // A slow network: the right answer, once the test lets it go.
            fault.hold.then(() => answer(request, response, name, null));
            return;
        }
        answer(request, response, name, fault);
    });
    function answer(request, response, name, fault) {
        if (fault?.stall) {
            return; // the server took the request, and never answers
        }
        if (fault?.drop) {
            request.socket.destroy(); // the server is gone
            return;
        }
        if (fault?.status) {
            response
                .writeHead(fault.status, { "Content-Type": "text/html", ...extra })
                .end(`<h1>${fault.status}</h1>`);
            return;
        }
        const file =
            name !== null && (name === "" || name.endsWith("/"))
                ? join(site, name, "index.html")
                : join(site, name ?? "\0");
        if (name === null || !file.startsWith(site) || !existsSync(file)) {
            response.writeHead(404, extra).end();
            return;
        }
        const { size, mtimeMs } = statSync(file);
        const tag = `"${size.toString(16)}-${Math.floor(mtimeMs).toString(16)}"`;
        const headers = {
            "Content-Type": typeOf[extname(file)] ?? "application/octet-stream",
            ETag: tag,
            "Cache-Control": "no-cache",
            ...extra,
        };
        if (fault) {
            // What goes wrong is never taken for the file itself.
            delete headers.ETag;
            let body = fault.body ?? readFileSync(file);
            if (fault.truncate) {
                body = body.subarray(0, Math.floor(body.length / 2));
            }
            if (fault.cut !== undefined) {
                body = body.subarray(0, fault.cut);
            }
            response
                .writeHead(200, {
                    ...headers,
                    "Content-Type": fault.type ?? headers["Content-Type"],
                })
                .end(body);
            return;
        }
        if (request.headers["if-none-match"] === tag) {
            sent.files.push(`${request.url} (not modified)`);
            response.writeHead(304, headers).end();
            return;
        }
        let body = readFileSync(file);
        if (gzip) {
            headers["Content-Encoding"] = "gzip";
            body = gzipped(file, mtimeMs);
        }
        response.writeHead(200, headers).end(body);
        sent.bytes += body.length;
        sent.files.push(`${request.url} ${body.length}`);
    }
    const sockets = new Set();
    server.on("connection", (socket) => {
        sockets.add(socket);
        socket.on("close", () => sockets.delete(socket));
    });
    // Closes the server and every connection a browser keeps alive: the network is gone.
    server.stop = () =>
        new Promise((done) => {
            server.close(done);
            for (const socket of sockets) {
                socket.destroy();
            }
        });
    await new Promise((done) => server.listen(port, "127.0.0.1", done));
    return { server, address: `http://127.0.0.1:${server.address().port}/`, sent };
}

export async function freePort() {
    const probe = createNetServer();
    await new Promise((done) => probe.listen(0, "127.0.0.1", done));
    const { port } = probe.address();
    await new Promise((done) => probe.close(done));
    return port;
}

// A process of the test's own, ended with it.
const children = new Set();
function start(command, args, options = {}) {
    const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"], ...options });
    children.add(child);
    child.on("exit", () => children.delete(child));
    return child;
}
process.on("exit", () => {
    for (const child of children) {
        child.kill("SIGKILL");
    }
});

// Resolves to the first match of `pattern` in what `child` writes to stdout or stderr.
function waitFor(child, pattern, what, timeout = 30000) {
    return new Promise((done, fail) => {
        let seen = "";
        const timer = setTimeout(
            () => fail(new Error(`${what}: nothing after ${timeout} ms:\n${seen}`)),
            timeout,
        );
        const look = (chunk) => {
            seen += chunk;
            const match = seen.match(pattern);
            if (match) {
                clearTimeout(timer);
                done(match);
            }
        };
        child.stdout.on("data", look);
        child.stderr.on("data", look);
        child.on("exit", (code) => fail(new Error(`${what} ended (${code}):\n${seen}`)));
    });
}

// Resolves once something accepts connections on `port`, or fails if `child` ends first.
async function listening(port, child) {
    for (const deadline = Date.now() + 10000; ;) {
        const open = await new Promise((done) => {
            const socket = createConnection(port, "127.0.0.1", () => {
                socket.end();
                done(true);
            });
            socket.on("error", () => done(false));
        });
        if (open) {
            return;
        }
        if (child.exitCode !== null || Date.now() > deadline) {
            throw new Error(`nothing listens on port ${port}`);
        }
        await new Promise((done) => {
            setTimeout(done, 50);
        });
    }
}

// One private X server for WebKitGTK, which has no headless mode of its own.
let display = null;
async function xServer() {
    if (!display) {
        const xvfb = start("Xvfb", [
            "-displayfd",
            "1",
            "-noreset",
            "-nolisten",
            "tcp",
            "-screen",
            "0",
            "1280x1024x24",
        ]);
        // The number it found free, on a line of its own: whatever it says of the displays
        // it found in use comes before, on its error output.
        display = `:${(await waitFor(xvfb, /^(\d+)\n/m, "Xvfb"))[1]}`;
    }
    return display;
}

const engines = {
    async chromium(language, width, height, device, camera, loads) {
        const options = new chrome.Options()
            .setChromeBinaryPath("/usr/bin/chromium")
            .addArguments(
                "--headless=new",
                "--no-sandbox",
                "--disable-gpu",
                "--disable-quic",
                "--no-first-run",
                "--disable-background-networking",
                "--disable-component-update",
                "--disable-sync",
                `--lang=${language}`,
                `--window-size=${width},${height}`,
                "--allow-file-access-from-files",
            )
            .setUserPreferences({ "intl.accept_languages": language })
            .setPageLoadStrategy(loads ? "normal" : "none");
        if (camera) {
            // A camera that plays a video file (Y4M) over and over, allowed without asking.
            options.addArguments(
                "--use-fake-device-for-media-stream",
                `--use-file-for-fake-video-capture=${camera}`,
                "--use-fake-ui-for-media-stream",
            );
        }
        if (device) {
            options.setMobileEmulation({
                deviceMetrics: {
                    width: device.width,
                    height: device.height,
                    pixelRatio: device.deviceScaleFactor,
                    touch: device.touch,
                    mobile: device.mobile,
                },
            });
        }
        return new WebDriverPage(
            await new Builder()
                .forBrowser("chrome")
                .setChromeOptions(options)
                .setChromeService(new chrome.ServiceBuilder("/usr/bin/chromedriver"))
                .build(),
            "chromium",
        );
    },

    async webkit(language, width, height, device, camera, loads) {
        const port = await freePort();
        // ("C": a Linux kiosk's, or LANG unset.)
        const locale = `${language.replace("-", "_")}.UTF-8`;
        const driver = start("/usr/bin/WebKitWebDriver", [`--port=${port}`], {
            env: {
                ...process.env,
                DISPLAY: await xServer(),
                LANG: locale,
                LC_ALL: locale,
                LANGUAGE: language.replace("-", "_"),
            },
        });
        await listening(port, driver);
        const browser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
        const session = await new Builder()
            .usingServer(`http://127.0.0.1:${port}`)
            .withCapabilities({
                browserName: "MiniBrowser",
                pageLoadStrategy: loads ? "normal" : "none",
                "webkitgtk:browserOptions": { binary: browser, args: ["--automation"] },
            })
            .build();
        await session.manage().window().setRect({ width, height });
        const page = new WebDriverPage(session, "webkit");
        page.process = driver;
        return page;
    },

    async firefox(language, width, height, device, camera, loads) {
        const profile = mkdtempSync(join(tmpdir(), "talsmedja-firefox-"));
        // A touch screen as Firefox tells a page of one: its pointer coarse, its viewport
        // the device's.
        const touch = device?.touch
            ? [
                  'user_pref("ui.primaryPointerCapabilities", 1);',
                  'user_pref("ui.allPointerCapabilities", 1);',
              ]
            : [];
        if (device) {
            [width, height] = [device.width, device.height];
        }
        writeFileSync(
            join(profile, "user.js"),
            [
                ...touch,
                `user_pref("intl.accept_languages", "${language}");`,
                'user_pref("intl.regional_prefs.use_os_locales", false);',
                'user_pref("browser.shell.checkDefaultBrowser", false);',
                'user_pref("services.settings.server", "http://127.0.0.1:9/");',
                'user_pref("network.captive-portal-service.enabled", false);',
                'user_pref("network.connectivity-service.enabled", false);',
                'user_pref("browser.safebrowsing.update.enabled", false);',
            ].join("\n"),
        );
        const firefox = start("/usr/bin/firefox-esr", [
            "--headless",
            "--no-remote",
            "--remote-debugging-port=0",
            "--profile",
            profile,
            `--window-size=${width},${height}`,
        ]);
        const [, url] = await waitFor(firefox, /WebDriver BiDi listening on (ws:\S+)/, "Firefox");
        const page = await BidiPage.connect(`${url}/session`);
        page.loads = loads;
        page.watch(firefox);
        page.profile = profile;
        await page.command("browsingContext.setViewport", {
            context: page.context,
            viewport: { width, height },
        });
        return page;
    },
};

// A browser of `engine` with the page at `address` and (unless `ready` is false) its
// login window up; with `loads` false, not even its loading is waited for (a test holds
// the page's own script back). `device` ({ width, height, deviceScaleFactor, touch,
// mobile }) makes Chromium a phone or tablet; `camera` (a Y4M file) gives Chromium a
// camera that plays it.
export async function open(
    address,
    {
        engine = "chromium",
        language = "sv-SE",
        width = 1024,
        height = 768,
        device = null,
        ready = true,
        camera = null,
        loads = true,
    } = {},
) {
    const page = await engines[engine](language, width, height, device, camera, loads);
    try {
        await (ready ? page.go(address) : page.navigate(address));
    } catch (error) {
        await page.close();
        throw error;
    }
    return page;
}

// What every engine's page offers the tests; the engines differ only in how a script
// runs, a key is pressed and a control is clicked.
class Page {
    async go(address) {
        await this.navigate(address);
        await this.ready();
    }

    async ready() {
        const deadline = Date.now() + 15000;
        // The page comes with its login window drawn; the program has taken it over
        // once the message for a program that cannot start is gone.
        while (
            !(await this.run(
                () =>
                    !document.getElementById("problem") &&
                    !!document.querySelector("#desk > .window, #ended:not([hidden])"),
            ))
        ) {
            if (Date.now() > deadline) {
                throw new Error(
                    `the login window never came: ${await this.run(() =>
                        document.documentElement.outerHTML.slice(0, 2000),
                    )}`,
                );
            }
            await new Promise((done) => {
                setTimeout(done, 50);
            });
        }
    }

    async click(window, name) {
        await this.clickAt(`#${window} [data-name="${name}"]`);
    }

    // What a control shows, whether or not it is visible.
    async text(window, name) {
        return this.run(
            (w, n) => document.querySelector(`#${w} [data-name="${n}"]`).textContent,
            window,
            name,
        );
    }

    async value(window, name) {
        return this.run(
            (w, n) => document.querySelector(`#${w} [data-name="${n}"]`).value,
            window,
            name,
        );
    }

    async visible(window, name) {
        return this.run(
            (w, n) => {
                const element = document.querySelector(`#${w} [data-name="${n}"]`);
                return (
                    element.getClientRects().length > 0 &&
                    getComputedStyle(element).visibility !== "hidden"
                );
            },
            window,
            name,
        );
    }

    async windows() {
        return this.run(() => [...document.querySelectorAll("#desk > .window")].map((w) => w.id));
    }

    async focused() {
        return this.run(() => document.activeElement.dataset.name ?? "");
    }

    // The name a control is heard by.
    async spokenName(window, name) {
        return this.run(
            (w, n) => document.querySelector(`#${w} [data-name="${n}"]`).getAttribute("aria-label"),
            window,
            name,
        );
    }

    // The live region's latest line.
    async heard() {
        return this.run(() =>
            (document.getElementById("heard").lastElementChild?.textContent ?? "").replaceAll(
                "\u200b",
                "",
            ),
        );
    }

    async title() {
        return this.run(() => document.title);
    }

    // The box of the first element matching `selector` on the screen, in CSS pixels.
    // The control scrolled into sight, as a user scrolls a page taller than the screen (a
    // teacher's window on a short one) to reach it.
    async inSight(selector) {
        await this.run((s) => {
            document.querySelector(s).scrollIntoView({ block: "nearest", inline: "nearest" });
        }, selector);
    }

    async box(selector) {
        return this.run((s) => {
            const r = document.querySelector(s).getBoundingClientRect();
            return { x: r.x, y: r.y, width: r.width, height: r.height };
        }, selector);
    }

    async ctrl(letter) {
        await this.chord(Key.CONTROL, letter);
    }

    // The pages of what the page prints as the browser prints it, on A4 (the page's print
    // style), each page's text read back from the PDF by poppler's pdftotext, and the QR code
    // on its first page read by zbar's zbarimg from a picture of that page (pdftoppm). A
    // driver that cannot print (WebKitGTK's) gives what the print style puts on paper
    // instead: a sheet's two parts, or the printed window's caption, texts and tables, and
    // the text of the code drawn.
    async printed() {
        let pdf;
        try {
            pdf = await this.printPdf();
        } catch (error) {
            if (this.engine !== "webkit") {
                throw error;
            }
            return this.run(() => {
                const sheet = document.body.classList.contains("sheet-printing")
                    ? document.getElementById("sheet")
                    : null;
                if (sheet) {
                    // A list as paper shows it: each item after its number.
                    const text = (part) =>
                        part.tagName === "OL"
                            ? [...part.children].map((li, i) => `${i + 1}. ${li.textContent}`)
                            : part.children.length
                              ? [...part.children].flatMap(text)
                              : [part.textContent];
                    const key = sheet.querySelector(".key");
                    const first = [...sheet.children].filter((part) => part !== key);
                    return {
                        pages: [first.flatMap(text).join("\n"), text(key).join("\n")],
                        code: sheet.querySelector("canvas")?.dataset.text ?? "",
                    };
                }
                const parts = document.querySelectorAll(
                    ".printing > fieldset > legend, .printing .printed",
                );
                return { pages: [[...parts].map((e) => e.textContent).join("\n")], code: "" };
            });
        }
        const folder = mkdtempSync(join(tmpdir(), "talsmedja-print-"));
        const file = join(folder, "print.pdf");
        writeFileSync(file, Buffer.from(pdf, "base64"));
        try {
            const text = execFileSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" });
            execFileSync("pdftoppm", [
                "-r",
                "150",
                "-f",
                "1",
                "-l",
                "1",
                "-singlefile",
                "-png",
                file,
                join(folder, "page"),
            ]);
            let code = "";
            try {
                code = execFileSync("zbarimg", ["-q", "--raw", join(folder, "page.png")], {
                    encoding: "utf8",
                    stdio: ["ignore", "pipe", "ignore"], // (its words of the session bus it lacks)
                }).trim();
            } catch {
                // No code on the page: zbarimg says so by its exit status.
            }
            return { pages: text.split("\f"), code };
        } finally {
            rmSync(folder, { recursive: true, force: true });
        }
    }

    // The whole of what is printed, as text.
    async printedText() {
        return (await this.printed()).pages.join("\n");
    }

    // Waits until the service worker controls the page and has kept its offline copy;
    // resolves to the copy's name.
    async keptCopy() {
        for (const deadline = Date.now() + 15000; ;) {
            const state = await this.run(async () => ({
                controlled: navigator.serviceWorker.controller !== null,
                caches: await caches.keys(),
            }));
            if (state.controlled && state.caches.length === 1) {
                return state.caches[0];
            }
            if (Date.now() > deadline) {
                throw new Error(`no kept copy: ${JSON.stringify(state)}`);
            }
            await new Promise((done) => {
                setTimeout(done, 100);
            });
        }
    }

    // Waits until `version` is kept whole and its worker has taken over (it marks its
    // copy as it does), as a visit that found it on the server leaves it.
    async keptVersion(version) {
        for (const deadline = Date.now() + 20000; ;) {
            const taken = await this.run(
                async (name) =>
                    (await caches.has(name)) &&
                    !!(await (await caches.open(name)).match("talsmedja-since")),
                `talsmedja-${version}`,
            );
            if (taken) {
                return;
            }
            if (Date.now() > deadline) {
                throw new Error(
                    `version ${version} never kept: ${await this.run(() => caches.keys())}`,
                );
            }
            await new Promise((done) => {
                setTimeout(done, 100);
            });
        }
    }
}

// Chromium and WebKitGTK, through WebDriver as W3C describes it.
class WebDriverPage extends Page {
    constructor(driver, engine) {
        super();
        this.driver = driver;
        this.engine = engine;
    }

    navigate(address) {
        return this.driver.get(address);
    }

    run(script, ...args) {
        return this.driver.executeScript(script, ...args);
    }

    async clickAt(selector) {
        await (await this.driver.findElement(By.css(selector))).click();
    }

    // The mouse pressed and released over the middle of a control, on whatever lies
    // there: a disabled button lets the press through to what is beneath it.
    async pointAt(selector) {
        await this.inSight(selector);
        const { x, y, width, height } = await this.box(selector);
        await this.driver
            .actions()
            .move({ x: Math.round(x + width / 2), y: Math.round(y + height / 2) })
            .press()
            .release()
            .perform();
    }

    // A finger's tap on the middle of a control, as a touch screen gives it.
    async tap(window, name) {
        await this.inSight(`#${window} [data-name="${name}"]`);
        const element = await this.driver.findElement(By.css(`#${window} [data-name="${name}"]`));
        const finger = new Pointer("finger", Pointer.Type.TOUCH);
        await this.driver
            .actions()
            .insert(finger, finger.move({ origin: element }), finger.press(), finger.release())
            .perform();
    }

    // Keys to whatever has the focus, as a pupil types them.
    async type(...keys) {
        await this.driver
            .actions()
            .sendKeys(...keys)
            .perform();
    }

    async chord(modifier, key) {
        await this.driver.actions().keyDown(modifier).sendKeys(key).keyUp(modifier).perform();
    }

    // A PNG (base64) of the element `selector` names, or of the whole viewport.
    async screenshot(selector = null) {
        return selector
            ? (await this.driver.findElement(By.css(selector))).takeScreenshot()
            : this.driver.takeScreenshot();
    }

    // What the page wrote to the console as an error (Chromium keeps a log; WebKitGTK's
    // driver has none to ask).
    async errors() {
        if (this.engine !== "chromium") {
            return [];
        }
        const entries = await this.driver.manage().logs().get("browser");
        return entries.filter((e) => e.level.name === "SEVERE").map((e) => e.message);
    }

    // The page printed as a PDF (base64), on A4, by WebDriver's own print.
    printPdf() {
        return this.driver.printPage({ width: 21, height: 29.7, background: true });
    }

    // Chromium's own accessibility tree: [role, name] of every node that has a name.
    async accessibilityTree() {
        const { nodes } = await this.driver.sendAndGetDevToolsCommand(
            "Accessibility.getFullAXTree",
            {},
        );
        return nodes
            .filter((n) => !n.ignored && n.name?.value)
            .map((n) => [n.role?.value, n.name.value]);
    }

    // Chromium's DevTools protocol, for what WebDriver has no word for.
    devtools(method, params = {}) {
        return this.driver.sendAndGetDevToolsCommand(method, params);
    }

    async close() {
        await this.driver.quit().catch(() => {});
        this.process?.kill();
    }
}

// A value the page's script gave back over WebDriver BiDi, as plain JavaScript.
function fromRemote(value) {
    switch (value.type) {
        case "undefined":
        case "null":
            return value.type === "null" ? null : undefined;
        case "string":
        case "number":
        case "boolean":
            return value.value;
        case "array": // a value past the serialization's depth comes without its items
            return (value.value ?? []).map(fromRemote);
        case "object":
            return Object.fromEntries((value.value ?? []).map(([k, v]) => [k, fromRemote(v)]));
        default:
            return value;
    }
}

// A value for the page's script, as WebDriver BiDi takes it: an object's members as a
// list of [key, value] pairs.
function toRemote(value) {
    if (value === null) {
        return { type: "null" };
    }
    if (value === undefined) {
        return { type: "undefined" };
    }
    if (Array.isArray(value)) {
        return { type: "array", value: value.map(toRemote) };
    }
    if (typeof value === "object") {
        return { type: "object", value: Object.entries(value).map(([k, v]) => [k, toRemote(v)]) };
    }
    return { type: typeof value, value };
}

// How long a command to Firefox may take before the test is told it never came back: the
// longest is a navigation that waits for the page to load, which the page's own patience
// (8 s) bounds.
const bidiPatience = 60000;

// Firefox, through the WebDriver BiDi protocol it serves itself: no driver to download.
// Every command either comes back, or fails: when Firefox answers with an error, when it
// does not answer in time, and when its connection closes or the browser dies with
// commands still waiting (a crashed Firefox must fail a test, never hang it).
export class BidiPage extends Page {
    static async connect(url, patience = bidiPatience) {
        const page = new BidiPage(new WebSocket(url), patience);
        await new Promise((done, fail) => {
            page.socket.once("open", done);
            page.socket.once("error", fail);
        });
        await page.command("session.new", { capabilities: {} });
        await page.command("session.subscribe", { events: ["log.entryAdded"] });
        const { contexts } = await page.command("browsingContext.getTree", {});
        page.context = contexts[0].context;
        return page;
    }

    constructor(socket, patience = bidiPatience) {
        super();
        this.engine = "firefox";
        this.socket = socket;
        this.patience = patience;
        this.next = 1;
        this.waiting = new Map();
        this.logged = [];
        this.gone = null; // why no command can come back any more
        socket.on("close", () => this.failAll("Firefox closed its WebDriver BiDi connection"));
        socket.on("error", (error) =>
            this.failAll(`Firefox's connection failed: ${error.message}`),
        );
        socket.on("message", (data) => {
            const message = JSON.parse(data);
            if (message.id && this.waiting.has(message.id)) {
                const { done, fail, method } = this.waiting.get(message.id);
                this.waiting.delete(message.id);
                if (message.type === "error") {
                    fail(new Error(`${method}: ${message.error}: ${message.message}`));
                } else {
                    done(message.result);
                }
            } else if (message.method === "log.entryAdded" && message.params.level === "error") {
                this.logged.push(message.params.text);
            }
        });
    }

    command(method, params) {
        if (this.gone) {
            return Promise.reject(new Error(`${method}: ${this.gone}`));
        }
        const id = this.next++;
        return new Promise((done, fail) => {
            const timer = setTimeout(() => {
                this.waiting.delete(id);
                fail(new Error(`${method}: no answer from Firefox in ${this.patience / 1000} s`));
            }, this.patience);
            const settle = (then) => (value) => {
                clearTimeout(timer);
                then(value);
            };
            this.waiting.set(id, { done: settle(done), fail: settle(fail), method });
            this.socket.send(JSON.stringify({ id, method, params }), (error) => {
                if (error) {
                    this.waiting.get(id)?.fail(new Error(`${method}: ${error.message}`));
                    this.waiting.delete(id);
                }
            });
        });
    }

    // Every command still waiting fails, and every later one at once.
    failAll(why) {
        this.gone ??= why;
        for (const { fail, method } of this.waiting.values()) {
            fail(new Error(`${method}: ${why}`));
        }
        this.waiting.clear();
    }

    // The browser's process: its end fails what waits on it.
    watch(process) {
        this.process = process;
        process.once("exit", (code, signal) =>
            this.failAll(`Firefox ended (${signal ?? `exit status ${code}`})`),
        );
    }

    navigate(address) {
        return this.command("browsingContext.navigate", {
            context: this.context,
            url: address,
            wait: this.loads === false ? "none" : "complete",
        });
    }

    async call(script, args, ownership = "none") {
        const { result, exceptionDetails } = await this.command("script.callFunction", {
            functionDeclaration: script.toString(),
            arguments: args.map(toRemote),
            target: { context: this.context },
            awaitPromise: true,
            resultOwnership: ownership,
        });
        if (exceptionDetails) {
            throw new Error(`in the page: ${exceptionDetails.text}`);
        }
        return result;
    }

    async run(script, ...args) {
        return fromRemote(await this.call(script, args));
    }

    async actions(...sources) {
        await this.command("input.performActions", { context: this.context, actions: sources });
    }

    // The page printed as a PDF (base64), on A4.
    async printPdf() {
        const { data } = await this.command("browsingContext.print", {
            context: this.context,
            page: { width: 21, height: 29.7 },
            background: true,
        });
        return data;
    }

    async clickAt(selector) {
        await this.inSight(selector);
        const element = await this.call((s) => document.querySelector(s), [selector], "root");
        await this.actions({
            type: "pointer",
            id: "mouse",
            parameters: { pointerType: "mouse" },
            actions: [
                {
                    type: "pointerMove",
                    x: 0,
                    y: 0,
                    origin: { type: "element", element: { sharedId: element.sharedId } },
                },
                { type: "pointerDown", button: 0 },
                { type: "pointerUp", button: 0 },
            ],
        });
    }

    // WebDriver BiDi clicks where the control is, on whatever lies there.
    async pointAt(selector) {
        await this.clickAt(selector);
    }

    // A finger's tap on the middle of a control.
    async tap(window, name) {
        const selector = `#${window} [data-name="${name}"]`;
        await this.inSight(selector);
        const element = await this.call((s) => document.querySelector(s), [selector], "root");
        await this.actions({
            type: "pointer",
            id: "finger",
            parameters: { pointerType: "touch" },
            actions: [
                {
                    type: "pointerMove",
                    x: 0,
                    y: 0,
                    origin: { type: "element", element: { sharedId: element.sharedId } },
                },
                { type: "pointerDown", button: 0 },
                { type: "pointerUp", button: 0 },
            ],
        });
    }

    async type(...keys) {
        const presses = [...keys.join("")].flatMap((key) => [
            { type: "keyDown", value: key },
            { type: "keyUp", value: key },
        ]);
        await this.actions({ type: "key", id: "keyboard", actions: presses });
    }

    async chord(modifier, key) {
        await this.actions({
            type: "key",
            id: "keyboard",
            actions: [
                { type: "keyDown", value: modifier },
                { type: "keyDown", value: key },
                { type: "keyUp", value: key },
                { type: "keyUp", value: modifier },
            ],
        });
    }

    async errors() {
        return this.logged;
    }

    async close() {
        await this.command("session.end", {}).catch(() => {});
        this.socket.close();
        this.process?.kill();
        await new Promise((done) => {
            setTimeout(done, 300);
        });
        rmSync(this.profile, { recursive: true, force: true });
    }
}
