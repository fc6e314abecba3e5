// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The QR code decoder the page brings where the browser has none of its own: the
// barcode-detector package's BarcodeDetector over zxing-wasm, from web/package-lock.json,
// as one script (codes.js) that camera.js loads the first time it is needed. Its
// WebAssembly comes from the page's own folder, checked, never from the CDN the package
// would ask.
import { BarcodeDetector, setZXingModuleOverrides } from "barcode-detector/ponyfill";

globalThis.talsmedjaCodes = { BarcodeDetector, setZXingModuleOverrides };
