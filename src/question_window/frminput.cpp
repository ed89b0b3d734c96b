#include "question_window/frminput.h"

#include "app/checkedwrites.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "question_window/frmmain.h"

#include <QLocale>
#include <cmath>
#include <limits>

QuestionCount readQuestionCount(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {CountCheck::Empty, 0};
    // Digits as anyone writes them, or as the student's own locale writes them.
    bool numeric = false;
    double value = QLocale::c().toDouble(typed, &numeric);
    if (!numeric)
        value = QLocale().toDouble(typed, &numeric);
    if (!numeric || !std::isfinite(value))
        return {CountCheck::NotNumeric, 0};
    if (value != std::floor(value))
        return {CountCheck::NotWhole, 0};
    if (value < 1)
        return {CountCheck::TooSmall, 0};
    // More questions than any bank holds still means "all of them".
    const double most = double(std::numeric_limits<qint32>::max());
    return {CountCheck::Ok, qint32(value > most ? most : value)};
}

QString questionCountMessage(CountCheck check)
{
    switch (check) {
    case CountCheck::Ok:
        return QString();
    case CountCheck::Empty:
    case CountCheck::NotNumeric:
        return QStringLiteral("You must enter a numeric value.");
    case CountCheck::NotWhole:
    case CountCheck::TooSmall:
        break;
    }
    return QStringLiteral("You must enter a whole number of questions, 1 or more.");
}

frmInput::frmInput() = default;

void frmInput::Layout()
{
    setDesign(QStringLiteral("Marrowdene Software"), 421, 190);
    setPlacement(Placement::CenterScreen);
    setCloseBox(true);
    setNoMenuBar();
    // Modal: the student answers it before going back to the question window; the
    // code that opened it carries on, so the opener sets the title and mode at once.
    setWindowModality(Qt::ApplicationModal);
    setVisibleAtCreation(true);
}

void frmInput::CreateControls()
{
    _CreateControls0();
}

void frmInput::_CreateControls0()
{
    txtTrace = new toolkit::TextField(content(), QStringLiteral("txtTrace"));
    place(txtTrace, 391, 115, 30, 26);
    txtTrace->setReadOnly(true);
    txtTrace->hide();

    cmdOK = new toolkit::PushButton(content(), QStringLiteral("cmdOK"), QStringLiteral("Ok"));
    place(cmdOK, 123, 141, 73, 20);
    cmdOK->setDefault(true);
    cmdOK->onAction = [this] { cmdOK_Action(); };

    cmdCancel = new toolkit::PushButton(content(), QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    place(cmdCancel, 225, 141, 73, 20);
    cmdCancel->onAction = [this] { cmdCancel_Action(); };

    txtInput = new toolkit::TextField(content(), QStringLiteral("txtInput"));
    place(txtInput, 179, 84, 62, 20);
    txtInput->setAlignment(Qt::AlignHCenter);
    // Return is Ok and Escape is Cancel, as the dialog's default and cancel buttons.
    txtInput->onKeyDown = [this](const QString& key) {
        if (key == QLatin1String("\r") || key == QLatin1String("\n")) {
            cmdOK->press();
            return true;
        }
        if (key == QString(QChar(27))) {
            cmdCancel->press();
            return true;
        }
        return false;
    };

    lblTitle = new toolkit::Label(content(), QStringLiteral("lblTitle"), QStringLiteral("lblTitle"));
    place(lblTitle, 20, 22, 381, 25);
    lblTitle->setAlignment(Qt::AlignCenter);
}

void frmInput::Event_Open()
{
    txtInput->setFocus(Qt::OtherFocusReason);
}

void frmInput::cmdOK_Action()
{
    // The student has been told; the entry stays, to try again.
    QRT7B = db::openAppDatabase();
    if (!QRT7B)
        return;
    txtInput->setFocus(Qt::OtherFocusReason);

    const QuestionCount count = readQuestionCount(txtInput->text());
    if (count.check == CountCheck::Empty)
        return;
    if (count.check != CountCheck::Ok) {
        toolkit::message(questionCountMessage(count.check));
        return; // the entry stays as typed, to be put right
    }

    const QString mode = txtTrace->text();
    if (mode == kRandomChapter || mode == kRandomAll) {
        // The question window reads the count back from its own field.
        if (frmMain* main = frmMain::openInstance()) {
            main->txtInput->setText(txtInput->text());
            if (mode == kRandomChapter)
                main->CallRandomChapter();
            else
                main->CallRandomAll();
        }
        closeWindow();
    } else if (mode == kRename) {
        frmContents::ref()->txtRename->setText(txtInput->text());
        closeWindow();
    }
    // Any other mode: no one asked for the number; the dialog stays.
}

void frmInput::cmdCancel_Action()
{
    closeWindow();
}
