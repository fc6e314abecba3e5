// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Says `words` through the live region as a line of its own; earlier lines go once
// they have been said, and their going is not news (aria-relevant="additions"). Every
// other line ends in a zero-width space, unheard: Orca drops a line whose text is the
// same as the one before, and the same news twice must be said twice.
const heard = document.getElementById("heard");
let told = 0;
export function tell(words) {
    const line = document.createElement("p");
    line.textContent = told++ % 2 ? `${words}\u200b` : words;
    heard.append(line);
    const earlier = [...heard.children].slice(0, -1);
    setTimeout(() => earlier.forEach((e) => e.remove()), 1000);
}
