// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's own way of reading QR codes, as a desktop has its file dialog: the camera,
// in a view over the page, where each code held up to it is read and handed on; what a
// code says is the program's to read. The browser's own barcode detector reads them where
// it has one; elsewhere the ZXing decoder from the npm registry (barcode-detector, the
// same interface over zxing-wasm), fetched the first time it is needed and checked
// against its digests, both its script and its WebAssembly. Nothing the camera sees
// leaves the page.

let decoderLoading = null;

// A detector of QR codes: the browser's, or the decoder the page brings.
async function qrDetector() {
    if (typeof BarcodeDetector === "function") {
        try {
            const formats = await BarcodeDetector.getSupportedFormats();
            if (formats.includes("qr_code")) {
                return new BarcodeDetector({ formats: ["qr_code"] });
            }
        } catch {
            // A detector that cannot say what it reads is none: the page's own reads.
        }
    }
    decoderLoading ??= loadDecoder().catch((error) => {
        decoderLoading = null; // tried again the next time
        throw error;
    });
    const codes = await decoderLoading;
    return new codes.BarcodeDetector({ formats: ["qr_code"] });
}

// The decoder's script and its WebAssembly, each checked by the browser against the digest
// the page names for it, and the WebAssembly handed to the decoder as bytes: it fetches
// nothing of its own (it would ask a CDN).
async function loadDecoder() {
    const parts = document.querySelector("script[data-codes]")?.dataset;
    if (!parts) {
        throw new Error("this edition has no decoder of its own");
    }
    await new Promise((loaded, failed) => {
        const script = document.createElement("script");
        script.src = parts.codes;
        script.integrity = parts.codesIntegrity;
        script.onload = loaded;
        script.onerror = () => failed(new Error(`${parts.codes} did not load`));
        document.head.append(script);
    });
    const response = await fetch(parts.zxing, { integrity: parts.zxingIntegrity });
    if (!response.ok) {
        throw new Error(`${parts.zxing}: ${response.status}`);
    }
    const codes = globalThis.talsmedjaCodes;
    codes.setZXingModuleOverrides({ wasmBinary: await response.arrayBuffer() });
    return codes;
}

// The camera's view, over the page: the picture, a line of what it does, and "Klar".
function cameraView() {
    const view = document.createElement("div");
    view.id = "camera";
    view.setAttribute("role", "dialog");
    view.setAttribute("aria-label", "Läs QR-koder med kameran");
    const video = document.createElement("video");
    video.muted = true;
    video.setAttribute("playsinline", "");
    video.setAttribute("aria-hidden", "true");
    const line = document.createElement("p");
    line.textContent = "Startar kameran …";
    const done = document.createElement("button");
    done.type = "button";
    done.textContent = "Klar";
    view.append(video, line, done);
    return { view, video, line, done };
}

// Reads QR codes until the teacher is done: `read(text)` for each code, once each, as it
// is seen; `closed()` once the view has gone, the camera with it.
export function readCodes(read, closed) {
    if (document.getElementById("camera")) {
        document.querySelector("#camera button").focus(); // open already: one camera at a time
        return;
    }
    const { view, video, line, done } = cameraView();
    document.body.append(view);
    done.focus();
    let stream = null;
    let open = true;
    const seen = new Set();
    const close = () => {
        if (!open) {
            return;
        }
        open = false;
        stream?.getTracks().forEach((track) => track.stop());
        view.remove();
        closed();
    };
    done.addEventListener("click", close);
    view.addEventListener("keydown", (event) => {
        if (event.key === "Escape") {
            event.preventDefault();
            close();
        }
    });
    (async () => {
        try {
            stream = await navigator.mediaDevices.getUserMedia({
                video: { facingMode: "environment", width: { ideal: 1280 } },
                audio: false,
            });
            if (!open) {
                stream.getTracks().forEach((track) => track.stop());
                return;
            }
            video.srcObject = stream;
            await video.play();
            const detector = await qrDetector();
            line.textContent = "Håll upp elevernas QR-koder framför kameran, en i taget.";
            // Each frame the camera shows, looked at once the one before has been read.
            const look = async () => {
                if (!open) {
                    return;
                }
                try {
                    for (const code of await detector.detect(video)) {
                        if (code.rawValue && !seen.has(code.rawValue)) {
                            seen.add(code.rawValue);
                            read(code.rawValue);
                        }
                    }
                } catch {
                    // A frame not yet ready to read; the next one is.
                }
                if (video.requestVideoFrameCallback) {
                    video.requestVideoFrameCallback(look);
                } else {
                    setTimeout(look, 60);
                }
            };
            look();
        } catch (error) {
            line.textContent =
                error?.name === "NotAllowedError"
                    ? "Kameran får inte användas här. Klistra in elevernas länkar i stället."
                    : "Kameran kunde inte läsa koder här. Klistra in elevernas länkar i stället.";
        }
    })();
}
