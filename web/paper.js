// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Paper: a window, or a teacher's drill as a sheet, printed by the browser's own print.
import { loadQrCode, qrCodeInto } from "./draw.js";

// The window printed by the browser's own print, which the print style lays out on A4 with
// what its form says goes on paper. It stays the one printed until another is, so that the
// browser's menu prints it again.
export function print(window, windowElements) {
    if (!window) {
        return;
    }
    for (const other of windowElements) {
        other.classList.toggle("printing", other === window.element);
    }
    document.body.classList.remove("sheet-printing");
    globalThis.print?.();
}

// A teacher's drill on paper: its questions and its key, as a part of the page that only
// the print style shows (the windows do not go on paper then), printed by the browser's own
// print. It stays the one printed until another print, so that the browser's menu prints it
// again. Every text goes in as text.
export function printSheet(sheet, windowElements) {
    document.getElementById("sheet")?.remove();
    const element = (tag, text = "", className = "") => {
        const made = document.createElement(tag);
        made.textContent = text;
        if (className) {
            made.className = className;
        }
        return made;
    };
    const part = element("section");
    part.id = "sheet";
    const name = element("p", `${sheet.name} `, "name");
    name.append(element("span", "", "line"));
    const questions = element("ol", "", "questions");
    for (const line of sheet.questions) {
        questions.append(element("li", line));
    }
    // (The type the program gives the questions: every drill's fit the first page.)
    questions.style.fontSize = `${sheet.points}pt`;
    questions.style.lineHeight = String(sheet.spacing);
    const code = element("div", "", "code");
    const picture = document.createElement("canvas");
    code.append(picture, element("p", sheet.scan), element("p", sheet.link, "link"));
    const head = element("header", "", "head");
    const words = element("div");
    words.append(element("h1", sheet.title), name, element("p", sheet.about, "practised"));
    head.append(words, code);
    const key = element("section", "", "key");
    const answers = element("ol", "", "answers");
    for (const line of sheet.key) {
        answers.append(element("li", line));
    }
    key.append(element("h2", sheet.keyTitle), answers);
    part.append(head, questions, key);
    document.body.append(part);
    for (const other of windowElements) {
        other.classList.remove("printing");
    }
    document.body.classList.add("sheet-printing");
    // (The QR code's library may have to come first: the print waits for it.)
    loadQrCode()
        .catch(() => {})
        .then(() => {
            qrCodeInto(picture, sheet.link);
            globalThis.print?.();
        });
}
