// National member numbers as the register and the national bodies' lists hold them: stored as
// they were typed or listed ("00555" as well as "555"), compared as the numbers they are.
#pragma once

#include <QString>

// The form in which two member numbers are compared: a number of digits only as the number it
// is, its leading zeros dropped ("00555" and "555" are one member), any other as its text with
// the letter case of A to Z ignored. What is stored keeps its own form.
QString MemberNumberKey(const QString& number);

// The key of the club's first name (in the order of the keys) whose member number is this one,
// the number read whole ("12S345" is not 12); 0 when there is none, or the number is blank.
qint64 FindMemberNumberKey(qint64 clubKey, const QString& memberNumber);
