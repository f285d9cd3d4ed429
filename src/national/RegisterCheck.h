// The names window's "Check EBU No's": the body's member list, the counties to check, the scan
// and its results window.
#pragma once

class QWidget;

void CheckMemberNumbers(QWidget* namesForm);
