// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Only in the test build of the page (the build's talsmedja_test_site), in the place of
// seed.js: a test asks for the same questions every time with ?seed=N, and the program's
// random source takes the seed. The page a school serves has no such way in, so that no
// shared address fixes a pupil's questions in advance.
export const seed = Number(new URLSearchParams(location.search).get("seed")) || 0;

// With a seed, time stands still for the program until a test says it has passed: the
// test knows how long every answer took. The test drives it by talsmedjaPassTime(ms). A
// benchmark times the program's own part of what the page does (talsmedjaProgram).
export function madeProgram(program) {
    globalThis.talsmedjaPassTime = (milliseconds) => program.passTime(milliseconds);
    globalThis.talsmedjaProgram = program;
}
