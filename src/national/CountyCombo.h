// The club window's county box, filled from the county list of the club's body.
#pragma once

class QComboBox;

// The box filled from CountyListItems (without "ALL"); the position to select.
int FillCountyCombo(QComboBox* names);
