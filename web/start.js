// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The first script of the served page: the program's WebAssembly compiles while the
// rest of the page arrives, from its bytes where a server does not call it
// application/wasm. The build writes in the name that carries its digest. A part that
// does not come, or does not compile, rejects with the cause, for the page to tell.
globalThis.talsmedjaWasm = "talsmedja.wasm";
globalThis.talsmedjaCode = fetch(globalThis.talsmedjaWasm).then((response) => {
    if (!response.ok) {
        throw new Error(`${response.url}: ${response.status} ${response.statusText}`);
    }
    return WebAssembly.compileStreaming(response.clone())
        .catch(() => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
});
// Told by the page when it starts; a rejection before then is not lost.
globalThis.talsmedjaCode.catch(() => {});
