// The names register and its Add/Edit Name dialog.
#include "NamesFixture.h"
#include "Shots.h"

#include "core/WindowChain.h"
#include "names/frmNameEdit.h"
#include "names/frmNames.h"

#include <QLineEdit>
#include <QPointer>

namespace {

// Pictures the names register and the dialog that adds or edits one name. The dialog takes its
// mode and key from the globals gNameEditMode and gNameEditKey, so a test sets these before
// building it, and TearDown puts both back to 0.
class NamesShots : public NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        SetProgramEndForTesting([] {});
        parent.resize(kWorkFormSize);
    }
    void TearDown() override {
        // Null, and so harmless to delete, in the tests that open no register.
        delete names.data();
        gNameEditMode = 0;
        gNameEditKey = 0;
        SetProgramEndForTesting({});
        NamesFixture::TearDown();
    }
    // A register with names of every length, the longest a scorer is likely to meet.
    void fillRegister() {
        addName(QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Johnny"), 101,
                2.5);
        addName(QStringLiteral("Bartholomew"), QStringLiteral("Featherstonehaugh-Smythe"),
                QStringLiteral("Barty"), 102);
        addName(QStringLiteral("Zo\u00eb"), QStringLiteral("M\u00fcller"), QString(), 0, -100, 1);
        addName(QStringLiteral("Se\u00e1n"), QStringLiteral("O'Brien"), QStringLiteral("Se\u00e1n"),
                104);
        // Thirty more rows, numbered 201 to 230, bring the register to 34 names.
        for (int i = 1; i <= 30; ++i)
            addName(QStringLiteral("Player%1").arg(i), QStringLiteral("Smallwood%1").arg(i),
                    QString(), 200 + i);
    }
    QWidget parent;
    QPointer<frmNames> names;
};

TEST_F(NamesShots, NamesRegister) {
    fillRegister();
    names = new frmNames(&parent);
    names->OpenOver();
    Shot(*names, QStringLiteral("names-window"));
}

TEST_F(NamesShots, AddName) {
    gNameEditMode = 0;
    frmNameEdit dialog(&parent);
    Shot(dialog, QStringLiteral("name-add"));
}

TEST_F(NamesShots, EditName) {
    const qint64 key =
        addName(QStringLiteral("Bartholomew"), QStringLiteral("Featherstonehaugh-Smythe"),
                QStringLiteral("Barty"), 12345678, 3.5);
    gNameEditMode = 1;
    gNameEditKey = key;
    frmNameEdit dialog(&parent);
    // The constructor is not given the key, so the record is loaded by hand, and the form is
    // marked as loaded only after its fields are filled.
    dialog.LoadNamesData(key);
    dialog.dbNamEditFormLoaded = true;
    Shot(dialog, QStringLiteral("name-edit"));
}

}  // namespace
