// How the Ui layer's input boxes are shaped, so that each fits a small screen whole: a long
// prompt wraps, and a box is as wide as its title needs.
#pragma once

#include <QString>
#include <memory>

class QInputDialog;

// Prompts wider than this wrap, so that a box fits beside its buttons on a small screen.
inline constexpr int kPromptWrapWidth = 500;

// The box InputBox shows, built and not yet shown.
std::unique_ptr<QInputDialog> MakeInputBox(const QString& prompt, const QString& title,
                                           const QString& defaultText, bool masked);

// The width a window needs for its title to show whole in the title bar, beside the bar's icon
// and buttons.
int TitleBarWidth(const QString& title);
