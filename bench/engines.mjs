// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A return visit in Firefox ESR and WebKitGTK, the engines without Chromium's static
// routes (their worker answers every visit from its kept copy), for two builds of the
// page side by side: this one and an earlier one (see README.md here).
//   - For each engine and build: a first visit in a new browser; once the worker has
//     kept its copy, five return visits, each after a blank page and a second's pause:
//     the time from the start of that navigation until its first contentful paint (the
//     first window, drawn with the page, shows: the name box has the focus then). With
//     the page's HTML fresh in the browser's cache for an hour, and to be revalidated
//     on every visit. The worker is the one the first visit started (neither engine
//     lets a driver stop it), so both builds meet a running worker alike.
//   - A single visit's time spreads widely in these engines (in headless Firefox from
//     70 to 200 ms for the same page), so each browser gives several, the browsers are
//     interleaved, the order rotating, and the figures are medians with their quartiles,
//     and this build's median as a ratio of the earlier one's with a 90 % bootstrap
//     interval: a ratio whose interval holds 1 is no difference these runs can tell.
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

const visits = 5;

// The page's first contentful paint, from the start of its navigation, once it has one.
async function firstPaint(page, engine, address) {
    for (const deadline = Date.now() + 10000; ;) {
        const time = await page.run(
            () => performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? null,
        );
        if (typeof time === "number") {
            return time;
        }
        if (Date.now() > deadline) {
            throw new Error(`${engine}: no first contentful paint at ${address}`);
        }
        await sleep(50);
    }
}

// A browser's return visits, each one's first contentful paint.
async function returnVisits(engine, address) {
    const page = await open(address, { engine });
    try {
        await page.keptCopy();
        const painted = [];
        for (let visit = 0; visit < visits; visit += 1) {
            await page.navigate("about:blank");
            await sleep(1000);
            await page.navigate(address);
            painted.push(await firstPaint(page, engine, address));
        }
        return painted;
    } finally {
        await page.close();
    }
}

const quantile = (values, q) => {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (sorted.length - 1) * q;
    const below = Math.floor(at);
    return (
        sorted[below] +
        (sorted[Math.min(below + 1, sorted.length - 1)] - sorted[below]) * (at - below)
    );
};
const median = (values) => quantile(values, 0.5);

// The ratio of two medians with its 90 % bootstrap interval: each side resampled with
// replacement, from a fixed seed, so that the same times give the same figures.
function ratio(these, those) {
    let seed = 1;
    const random = () => {
        seed = (seed * 48271) % 2147483647;
        return seed / 2147483647;
    };
    const resample = (values) => values.map(() => values[Math.floor(random() * values.length)]);
    const ratios = Array.from(
        { length: 2000 },
        () => median(resample(these)) / median(resample(those)),
    );
    return [median(these) / median(those), quantile(ratios, 0.05), quantile(ratios, 0.95)];
}

const load = [readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ")];
const times = {};
for (const engine of engines) {
    for (const name of Object.keys(builds)) {
        times[`${engine} ${name}`] = { fresh: [], revalidated: [] };
    }
    // One untimed browser for each build, to warm the browser's files and the server.
    for (const name of Object.keys(builds)) {
        await returnVisits(engine, servers[name].fresh.address);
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
                    ...(await returnVisits(engine, servers[name][kind].address)),
                );
            }
        }
    }
}
load.push(readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" "));

console.log(
    `${runs} interleaved browsers of ${visits} return visits each;` +
        ` load average ${load[0]} before, ${load[1]} after\n`,
);
console.log(
    "| return visit, to the first contentful paint: median (quartiles)" +
        " | fresh | × earlier (90 %) | revalidated | × earlier (90 %) |",
);
console.log("|---|---|---|---|---|");
const spread = (values) =>
    `${median(values).toFixed(0)} ms (${quantile(values, 0.25).toFixed(0)}–` +
    `${quantile(values, 0.75).toFixed(0)})`;
const against = (these, those) => {
    if (these === those) {
        return "1.00";
    }
    const [middle, low, high] = ratio(these, those);
    return `**${middle.toFixed(2)}** (${low.toFixed(2)}–${high.toFixed(2)})`;
};
for (const engine of engines) {
    const before = times[`${engine} the earlier build`];
    for (const name of Object.keys(builds)) {
        const t = times[`${engine} ${name}`];
        console.log(
            `| ${engine}, ${name} | ${spread(t.fresh)} | ${against(t.fresh, before.fresh)}` +
                ` | ${spread(t.revalidated)} | ${against(t.revalidated, before.revalidated)} |`,
        );
    }
}
for (const build of Object.values(servers)) {
    build.fresh.server.stop();
    build.revalidated.server.stop();
}
process.exit(0);
