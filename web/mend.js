// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs after the page's own script (app.js), in the served page only: where that script
// did not run, as one the browser took from the kept copy past the service worker and
// found not its digest's (a kept copy gone bad), it is fetched anew through the worker,
// which checks it, mends its copy and keeps the page playing without a word to the pupil.
// Where even that does not come, the page's own words tell the pupil, as before.
if (!("started" in document.documentElement.dataset)) {
    const failed = document.querySelector("script[data-program]");
    const again = document.createElement("script");
    for (const { name, value } of failed.attributes) {
        again.setAttribute(name, value);
    }
    // An address with a question is not routed past the worker: the worker answers it,
    // checked, from its copy where that is whole and from the network where it is not.
    again.src = `${failed.getAttribute("src")}?anew`;
    failed.remove();
    document.body.append(again);
}
