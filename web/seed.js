// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The seed of the program's questions: none, so that they are drawn at random. (The
// tests' build of the page puts test-seed.js in its place.)
export const seed = 0;

// A program is made (the tests' build lets a test pass its time).
export function madeProgram() {}
