// The member lookup: the national members who may be the register's player, from the body's
// member list or from the online search, one row each; Select hands the chosen member back
// through the lookup globals. Online candidates' full details can be fetched on request.
#pragma once

#include "national/MemberData.h"

#include <QDialog>
#include <QTimer>
#include <vector>

class ListGrid;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The lookup hand-over, set by the name dialog's "Get EBU Number" before the window opens.
inline bool gLookupFromNameEdit = false;  // the candidates are gLookupResults (online)
inline QString gLookupFirstname;
inline QString gLookupSurname;
inline qint64 gLookupNamesKey = 0;
inline QString gLookupScope;          // "ALL": any county, no widening
inline CodeNamePair gLookupApiScope;  // the county a candidate must belong to, or "ALL"
inline bool gLookupWidened = false;
inline std::vector<MemberRecord> gLookupResults;
// Set by the window: the chosen member (number 0: none).
inline qint64 gLookupMemberNo = 0;
inline int gLookupRankCode = 0;
inline QString gLookupPostCode;
inline QString gLookupClub;
inline QString gLookupRankName;

class frmEBUMemberLookup : public QDialog {
    Q_OBJECT
public:
    explicit frmEBUMemberLookup(QWidget* parent = nullptr);
    ~frmEBUMemberLookup() override;

    QLabel* lblInstr;
    QLabel* lblDetSel;
    QLabel* lblQ;
    QLabel* lblViewDet;
    QLabel* lblRetrDet;
    QPushButton* cmdNotFound;
    QPushButton* cmdSelHigh;
    ListGrid* fgEBUMemberLookup;
    QPlainTextEdit* txtDetails;
    QPushButton* cmdCloseText;
    QTimer timYuk;
    QTimer timNotFound;

    // True when any candidate was listed.
    bool FindMemberCandidates();
    void cmdNotFound_Click();
    void cmdSelHigh_Click();
    void fgEBUMemberLookup_DblClick();
    void LoadDetails(int row);
    void cmdCloseText_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;  // the close box: nothing chosen, a request under way abandoned

private:
    void InitLookupGrid();
    void AddLookupRow(int row, const MemberRecord& member);
    void SelectLookupRow(int row);
    void FitLookupWindow();
    void closeWindow();
    bool m_closed = false;
    QString m_union;
    std::vector<double> m_shares;
};
