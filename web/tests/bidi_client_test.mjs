// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The tests' WebDriver BiDi client for Firefox never waits for ever: a command that gets
// no answer, a connection that closes and a browser that dies all fail what waits on
// them, so that a crashed Firefox fails a test instead of hanging it. Played against a
// stand-in for Firefox that answers as told.
//     node bidi_client_test.mjs
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createRequire } from "node:module";

import { BidiPage } from "./browser.mjs";

const require = createRequire(import.meta.url);
const { WebSocket, WebSocketServer } = require("ws");

let failed = 0;
async function check(what, body) {
    try {
        await body();
        console.log(`ok   ${what}`);
    } catch (error) {
        failed += 1;
        console.log(`FAIL ${what}: ${error.stack ?? error}`);
    }
}

// A stand-in for Firefox's BiDi endpoint; `answer(message, socket)` decides what it does.
async function standIn(answer) {
    const server = new WebSocketServer({ host: "127.0.0.1", port: 0 });
    await new Promise((done) => {
        server.once("listening", done);
    });
    server.on("connection", (socket) =>
        socket.on("message", (data) => answer(JSON.parse(data), socket)),
    );
    const page = new BidiPage(new WebSocket(`ws://127.0.0.1:${server.address().port}`), 300);
    await new Promise((done) => {
        page.socket.once("open", done);
    });
    return { server, page };
}

await check("an answer comes back as the command's result", async () => {
    const { server, page } = await standIn((m, socket) =>
        socket.send(JSON.stringify({ id: m.id, type: "success", result: { echo: m.method } })),
    );
    assert.deepEqual(await page.command("script.evaluate", {}), { echo: "script.evaluate" });
    page.socket.close();
    server.close();
});

await check("an error from the browser fails the command", async () => {
    const { server, page } = await standIn((m, socket) =>
        socket.send(
            JSON.stringify({ id: m.id, type: "error", error: "no such frame", message: "gone" }),
        ),
    );
    await assert.rejects(page.command("browsingContext.navigate", {}), /no such frame/);
    page.socket.close();
    server.close();
});

await check("a command that is never answered fails in time", async () => {
    const { server, page } = await standIn(() => {});
    await assert.rejects(page.command("input.performActions", {}), /no answer from Firefox/);
    page.socket.close();
    server.close();
});

await check("a connection that closes fails what waits, and every later command", async () => {
    const { server, page } = await standIn((m, socket) => socket.terminate());
    await assert.rejects(page.command("script.callFunction", {}), /closed/);
    await assert.rejects(page.command("session.end", {}), /closed/);
    server.close();
});

await check("a browser that dies fails what waits on it", async () => {
    const { server, page } = await standIn(() => {});
    page.patience = 10000; // long enough that only the browser's end can fail it
    const browser = spawn("sleep", ["30"]);
    page.watch(browser);
    const waiting = page.command("browsingContext.navigate", {});
    browser.kill("SIGKILL");
    await assert.rejects(waiting, /Firefox ended \(SIGKILL\)/);
    page.socket.close();
    server.close();
});

process.exit(failed ? 1 : 0);
