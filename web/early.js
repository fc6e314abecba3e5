// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// In the page itself, right after its first window: what the pupil does in that window
// before the page's own script has come (a slow link) is kept, in order, for that script
// to hand the program, so that a press on "Logga In" or Enter counts from the first frame.
// It only keeps: once the page's script is there, it takes what was kept and keeps on
// its own. (A classic script of its own, with no imports: it runs as the page is read.)
(() => {
    const desk = document.getElementById("desk");
    // The name box takes the focus as the page has loaded, not while it loads: a screen
    // reader then names the window after its own word that the page is loading, rather
    // than before it or not at all (Orca lets a focus pass unsaid that Chromium tells it
    // while the page is busy). A key pressed before then goes to the name box all the same,
    // as the focus comes to it on that key.
    const first = desk.querySelector("[data-first-focus]");
    const focusFirst = () => {
        if (first?.isConnected && document.activeElement === document.body) {
            first.focus();
        }
    };
    document.addEventListener("keydown", focusFirst, true);
    addEventListener("load", focusFirst, { once: true });
    const kept = [];
    globalThis.talsmedjaEarly = kept;
    // The window and the control an event happened on, as the page's script names them.
    const where = (target) => {
        const window = target.closest?.(".window");
        const control = target.closest?.("[data-name]");
        return window
            ? [window.id, control && window.contains(control) ? control.dataset.name : ""]
            : null;
    };
    desk.addEventListener(
        "click",
        (event) => {
            const at = event.target.closest?.("button[data-name]") && where(event.target);
            if (globalThis.talsmedjaEarly === kept && at) {
                kept.push({ click: at });
            }
        },
        true,
    );
    desk.addEventListener(
        "keydown",
        (event) => {
            const at = where(event.target);
            if (globalThis.talsmedjaEarly === kept && at) {
                const { key, code, ctrlKey, altKey, metaKey, shiftKey, repeat } = event;
                kept.push({
                    key: at,
                    chord: { key, code, ctrlKey, altKey, metaKey, shiftKey, repeat },
                });
            }
        },
        true,
    );
})();
