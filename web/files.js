// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What leaves the page at the user's word: a file downloaded, a text on the clipboard.

// A file saved as the browser saves what a page offers: a download, under the name the
// program gives, in the folder the browser asks for or keeps. It is written as far as the
// page can know once the download has begun.
export function save(effect, whenWritten) {
    const file = new Blob([effect.words], { type: "text/csv;charset=utf-8" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = effect.file;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    queueMicrotask(whenWritten); // once the answer that asked for it is done
}

// Puts a control's text on the clipboard. Where the browser does not let the page write
// it (an old engine, a page not served over https), the text is selected in its box for
// the user's own Ctrl+C, and copied the old way where that still works.
export function copy(box, words) {
    const fallback = () => {
        if (box?.tagName === "INPUT") {
            box.select();
            document.execCommand?.("copy");
        }
    };
    if (navigator.clipboard?.writeText) {
        navigator.clipboard.writeText(words).catch(fallback);
    } else {
        fallback();
    }
}
