#pragma once
// The number-of-questions dialog: asks how many questions a random test should
// hold and hands the number on by the mode its opener wrote into txtTrace.
#include "toolkit/toolkit.h"

#include <QString>
#include <memory>

namespace db {
class Connection;
}

// How a typed number of questions reads. A test holds a whole number of questions,
// at least one; a count beyond the 32-bit range is held to it (it asks for all).
enum class CountCheck { Ok, Empty, NotNumeric, NotWhole, TooSmall };
struct QuestionCount {
    CountCheck check = CountCheck::Empty;
    qint32 value = 0; // meaningful only when check is Ok
};
QuestionCount readQuestionCount(const QString& text);
// What the student is told about a count that cannot be used (empty for Ok).
QString questionCountMessage(CountCheck check);

class frmInput : public toolkit::Window, public toolkit::Single<frmInput> {
    Q_OBJECT
public:
    frmInput();

    // Modes of txtTrace.
    static inline const QString kRandomChapter = QStringLiteral("1");
    static inline const QString kRandomAll = QStringLiteral("2");
    static inline const QString kRename = QStringLiteral("8");

    std::shared_ptr<db::Connection> QRT7B; // opened at each Ok, used for nothing else

    toolkit::TextField* txtTrace = nullptr;
    toolkit::PushButton* cmdOK = nullptr;
    toolkit::PushButton* cmdCancel = nullptr;
    toolkit::TextField* txtInput = nullptr;
    toolkit::Label* lblTitle = nullptr;

    void cmdOK_Action();
    void cmdCancel_Action();

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void _CreateControls0();
};
