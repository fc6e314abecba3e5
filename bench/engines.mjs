// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A return visit in Firefox ESR and WebKitGTK, the engines without Chromium's static
// routes (their worker answers every visit from its kept copy), for two builds of the
// page side by side: this one and an earlier one (see README.md here).
//   - For each engine and build: a first visit in a new browser, once the worker has
//     kept its copy the page left for a blank one, and the same address again: the
//     time from the start of that navigation until its first contentful paint (the
//     first window, drawn with the page, shows: the name box has the focus then). With
//     the page's HTML fresh in the browser's cache for an hour, and to be revalidated
//     on every visit. The worker is the one the first visit started (neither engine
//     lets a driver stop it), so both builds meet a running worker alike.
//   - Interleaved, the order rotating; medians, and this build's as a ratio of the
//     earlier one's.
//     node bench/engines.mjs SITE EARLIER_SITE RUNS [ENGINE...]
import { readFileSync } from "node:fs";
import { open, serve } from "../web/tests/browser.mjs";

const [site, earlier, runsText = "9", ...asked] = process.argv.slice(2);
if (!site || !earlier) {
    console.error("usage: node bench/engines.mjs SITE EARLIER_SITE [RUNS] [ENGINE...]");
    process.exit(2);
}
const runs = Number(runsText);
const engines = asked.length ? asked : ["firefox", "webkit"];
const sleep = (ms) =>
    new Promise((done) => {
        setTimeout(done, ms);
    });

// Each build served twice: its HTML fresh for an hour, and to be revalidated on every
// visit (every other file as the server sends it: to be revalidated).
const builds = { "this build": site, "the earlier build": earlier };
const servers = {};
for (const [name, folder] of Object.entries(builds)) {
    servers[name] = {
        fresh: await serve(folder, {
            headers: { "Cache-Control": "max-age=3600" },
        }),
        revalidated: await serve(folder),
    };
}

// The return visit's first contentful paint, from the start of its navigation.
async function returnVisit(engine, address) {
    const page = await open(address, { engine });
    try {
        await page.keptCopy();
        await page.navigate("about:blank");
        await sleep(500);
        await page.navigate(address);
        for (const deadline = Date.now() + 10000; ;) {
            const painted = await page.run(
                () => performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? null,
            );
            if (typeof painted === "number") {
                return painted;
            }
            if (Date.now() > deadline) {
                throw new Error(`${engine}: no first contentful paint at ${address}`);
            }
            await sleep(50);
        }
    } finally {
        await page.close();
    }
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const load = [readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ")];
const times = {};
for (const engine of engines) {
    for (const name of Object.keys(builds)) {
        times[`${engine} ${name}`] = { fresh: [], revalidated: [] };
    }
    // One untimed round, to warm the browser's files and the server.
    for (const name of Object.keys(builds)) {
        await returnVisit(engine, servers[name].fresh.address);
    }
    for (let run = 0; run < runs; run += 1) {
        const order = Object.keys(builds);
        if (run % 2) {
            order.reverse();
        }
        for (const name of order) {
            const kinds = run % 2 ? ["fresh", "revalidated"] : ["revalidated", "fresh"];
            for (const kind of kinds) {
                times[`${engine} ${name}`][kind].push(
                    await returnVisit(engine, servers[name][kind].address),
                );
            }
        }
    }
}
load.push(readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" "));

console.log(`${runs} interleaved runs; load average ${load[0]} before, ${load[1]} after\n`);
console.log(
    "| return visit, to the first contentful paint | fresh | × earlier | revalidated | × earlier |",
);
console.log("|---|---|---|---|---|");
const ms = (value) => `${value.toFixed(0)} ms`;
for (const engine of engines) {
    const before = times[`${engine} the earlier build`];
    for (const name of Object.keys(builds)) {
        const t = times[`${engine} ${name}`];
        console.log(
            `| ${engine}, ${name} | ${ms(median(t.fresh))}` +
                ` | ${(median(t.fresh) / median(before.fresh)).toFixed(2)}` +
                ` | ${ms(median(t.revalidated))}` +
                ` | ${(median(t.revalidated) / median(before.revalidated)).toFixed(2)} |`,
        );
    }
}
for (const build of Object.values(servers)) {
    build.fresh.server.stop();
    build.revalidated.server.stop();
}
process.exit(0);
