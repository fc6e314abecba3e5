// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/qr_code.hpp"

#include <QPainter>
#include <optional>
#include <qrcodegen/qrcodegen.hpp>
#include <stdexcept>

namespace talsmedja {
namespace {

constexpr int quietModules = 4; // of white all round, as readers expect

std::optional<qrcodegen::QrCode> encoded(const std::string& text) {
    try {
        return qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    } catch (const std::length_error&) {
        return std::nullopt; // longer than any QR code holds
    }
}

} // namespace

int qrCodeModules(const std::string& text) {
    const auto code = encoded(text);
    return code ? code->getSize() + 2 * quietModules : 0;
}

QImage qrCodeImage(const std::string& text, int scale) {
    const auto code = encoded(text);
    if (!code) {
        return {};
    }
    const int modules = code->getSize() + 2 * quietModules;
    QImage image(modules * scale, modules * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->getSize(); ++y) {
        for (int x = 0; x < code->getSize(); ++x) {
            if (code->getModule(x, y)) {
                painter.fillRect((x + quietModules) * scale, (y + quietModules) * scale, scale,
                                 scale, Qt::black);
            }
        }
    }
    return image;
}

} // namespace talsmedja
