// A sheet of QR codes to cut out and stand on the tables: four cards to a portrait page, each a
// code with its caption written big beside it and its notes below the caption.
#pragma once

#include "core/QrCard.h"

#include <vector>

class PrintSurface;

// The code's modules row by row, true for a dark one; none when the text cannot be encoded.
std::vector<std::vector<bool>> QrModules(const QString& text);
// Draws the code of the text, width twips wide, after the blank margin readers need on its left;
// the side of one module (0 when the text cannot be encoded).
double DrawQrCode(PrintSurface& target, double left, double top, double width, const QString& text);
// Draws the cards under the title; the number of pages drawn.
int DrawQrCards(const QString& title, const std::vector<QrCard>& cards, PrintSurface& target);
