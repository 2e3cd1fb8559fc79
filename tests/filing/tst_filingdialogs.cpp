// The filing result dialog, the terms dialog and the NETFILE terms step against the agency fake.

#include "agencyfixture.h"
#include "dlgfilingresult.h"
#include "dlgfilingterm.h"
#include "filingdocument.h"
#include "netfileterms.h"
#include "qwebclient.h"
#include "scripteddialoghandler.h"
#include "scriptedmsgresponder.h"
#include "styledcheckbox.h"
#include "testmain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The dialog must have a button box named buttonBox that holds the given button, since neither
// lookup is checked for null. The click is handled before the function returns, so the caller can
// look at the dialog's state straight away.
void press(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which)->click();
}

} // namespace

// Modal dialogs are driven by a scripted handler that receives each dialog, presses its buttons
// and hands back a result, so no user is needed. There is no init here: a test that asks the
// agency for terms must set the terms scenario itself, as the one set before it stays in force.
class TestFilingDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resultDialog_data();
    void resultDialog();
    void termsDialogNeedsTheBox();
    void termsLinkOpensOnlyWebAddresses_data();
    void termsLinkOpensOnlyWebAddresses();
    void agreeTerms_data();
    void agreeTerms();
    void termsRequestFailureIsTold();
    void waitRepaints();

private:
    AgencyFixture m_fx;
};

void TestFilingDialogs::initTestCase()
{
    initFilingResources();
    QString error;
    QVERIFY2(m_fx.start(&error), qPrintable(error));
}

void TestFilingDialogs::resultDialog_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("link");
    QTest::newRow("plain path") << "/home/a/run/efilelog.txt"
                                << "<a href=\"file:///home/a/run/efilelog.txt\">/home/a/run/efilelog.txt</a>";
    // The target is first percent-encoded as a URL and then escaped for HTML, while the visible
    // text is only escaped. So # becomes %23 in the target, where it would otherwise begin a
    // fragment, but stays # in the text.
    QTest::newRow("blanks and markup") << "/home/a b/<x>&#.txt"
                                       << "<a href=\"file:///home/a%20b/%3Cx%3E&amp;%23.txt\">/home/a b/&lt;x&gt;&amp;#.txt</a>";
    // An empty path still gives an anchor, with no visible text.
    QTest::newRow("empty") << "" << "<a href=\"file:///\"></a>";
}

void TestFilingDialogs::resultDialog()
{
    QFETCH(QString, path);
    QFETCH(QString, link);
    DlgFilingResult dialog(QStringLiteral("Efile Filing Result"));
    // The texts contain markup characters, and the getters must return them unchanged rather than
    // escaped or rendered.
    dialog.setResult(QStringLiteral("Efile is submitted <b>"), QStringLiteral("line 1\nline <2>"),
                     QStringLiteral("Check filing log file (0)"), path);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Efile Filing Result"));
    QCOMPARE(dialog.overview(), QStringLiteral("Efile is submitted <b>"));
    QCOMPARE(dialog.details(), QStringLiteral("line 1\nline <2>"));
    QCOMPARE(dialog.bottom(), QStringLiteral("Check filing log file (0)"));
    QCOMPARE(dialog.linkHtml(), link);

    // Cancel closes it like Ok.
    ScriptedDialogHandler handler;
    // FromDialog makes the run return the dialog's own result, so the Rejected below comes from
    // the Cancel button and not from the script.
    handler.onDialog([](QDialog *d) {
        press(d, QDialogButtonBox::Cancel);
        return ScriptedDialogHandler::FromDialog;
    });
    QCOMPARE(gRunDialog(&dialog), int(QDialog::Rejected));
}

void TestFilingDialogs::termsDialogNeedsTheBox()
{
    DlgFilingTerm dialog(0);
    dialog.setTerms(QStringLiteral("I agree <b>"), QStringLiteral("https://example.com/t?a=1&b=2"),
                    QStringLiteral("Terms"), kNetfileTermsResource);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Terms"));
    QCOMPARE(dialog.agreeText(), QStringLiteral("I agree <b>"));
    // The ampersand between the query parameters is escaped in both the target and the visible
    // text.
    QCOMPARE(dialog.linkHtml(), QStringLiteral("<a href=\"https://example.com/t?a=1&amp;b=2\">"
                                               "https://example.com/t?a=1&amp;b=2</a>"));
    QVERIFY(dialog.termsText().startsWith(QStringLiteral("NETFILE Terms and Conditions and Privacy Notice")));

    ScriptedDialogHandler handler;
    handler.onDialog([](QDialog *d) {
        press(d, QDialogButtonBox::Ok); // not ticked: nothing happens
        // The check macros return without a value, which a callback returning int cannot do. A
        // dialog that closed too early is therefore reported as Accepted + 100, which fails the
        // comparison after the run.
        if (d->result() != 0 || !d->isVisible())
            return int(QDialog::Accepted) + 100;
        d->findChild<StyledCheckBox *>(QStringLiteral("fld_bAgree"))->setChecked(true);
        press(d, QDialogButtonBox::Ok);
        return ScriptedDialogHandler::FromDialog;
    });
    QCOMPARE(gRunDialog(&dialog), int(QDialog::Accepted));
}

// Every row expects a refusal, so none of them is meant to open a browser.
void TestFilingDialogs::termsLinkOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("script") << "javascript:alert(1)";
    QTest::newRow("no scheme") << "www.example.com";
    QTest::newRow("empty") << "";
}

void TestFilingDialogs::termsLinkOpensOnlyWebAddresses()
{
    QFETCH(QString, link);
    QVERIFY(!DlgFilingTerm::openTermsLink(link));
}

// linkPart is compared with the link's HTML, so its ampersand is written escaped. Without a
// hyperlink the text is still shown, but both link and title are empty.
void TestFilingDialogs::agreeTerms_data()
{
    QTest::addColumn<bool>("refile");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("linkPart");
    QTest::addColumn<QString>("title");
    QTest::newRow("first filing, agreed") << false << true << "terms"
                                          << "By using NETFILE you agree to the agency\u2019s terms.\r\nRead them before you go on.\r\n"
                                          << "netfile-terms.html?lang=en&amp;year=2020" << "NETFILE terms & conditions";
    QTest::newRow("refile, declined") << true << false << "terms"
                                      << "By using REFILE you agree to the agency\u2019s terms.\r\nRead them before you go on.\r\n"
                                      << "refile-terms-conditions-privacy-notice.html" << "NETFILE terms & conditions";
    QTest::newRow("no hyperlink") << false << true << "terms-nolink"
                                  << "By using NETFILE you agree to the agency\u2019s terms.\r\nRead them before you go on.\r\n"
                                  << "" << "";
}

void TestFilingDialogs::agreeTerms()
{
    QFETCH(bool, refile);
    QFETCH(bool, agree);
    QFETCH(QString, scenario);
    QFETCH(QString, lines);
    QFETCH(QString, linkPart);
    QFETCH(QString, title);
    QVERIFY(m_fx.agency->setTermsScenario(scenario));
    ScriptedDialogHandler handler;
    QString seenLines, seenLink, seenTitle;
    handler.onDialog([&](QDialog *d) {
        // Any other dialog is turned away with nothing recorded, and the comparison of the lines
        // then fails, as no row expects them to be empty.
        auto *terms = qobject_cast<DlgFilingTerm *>(d);
        if (!terms)
            return int(QDialog::Rejected);
        seenLines = terms->agreeText();
        seenLink = terms->linkHtml();
        seenTitle = terms->windowTitle();
        if (agree) {
            d->findChild<StyledCheckBox *>(QStringLiteral("fld_bAgree"))->setChecked(true);
            press(d, QDialogButtonBox::Ok);
        } else {
            // Closing the window counts as declining: the call returns 10 and agreement becomes 2.
            d->close();
        }
        return ScriptedDialogHandler::FromDialog;
    });
    // Neither 1 nor 2, so an answer that was never stored would show.
    int agreement = -5;
    QCOMPARE(agreeNetfileTerms(agreement, refile, nullptr), agree ? 0 : 10);
    QCOMPARE(agreement, agree ? 1 : 2);
    QCOMPARE(seenLines, lines);
    QCOMPARE(seenTitle, title);
    // Every string contains the empty string, so a missing link needs an exact comparison.
    if (linkPart.isEmpty())
        QCOMPARE(seenLink, QString());
    else
        QVERIFY2(seenLink.contains(linkPart), qPrintable(seenLink));
}

void TestFilingDialogs::termsRequestFailureIsTold()
{
    QVERIFY(m_fx.agency->setTermsScenario(QStringLiteral("malformed")));
    ScriptedMsgResponder responder;
    ScriptedDialogHandler handler;
    int agreement = -5;
    QCOMPARE(agreeNetfileTerms(agreement, false, nullptr), 51);
    // A failed request leaves the caller's answer alone, so it cannot be taken for a yes or a no.
    QCOMPARE(agreement, -5);
    // The terms dialog must not open at all; the user gets one message instead.
    QCOMPARE(handler.count(), 0);
    QCOMPARE(responder.count(), 1);
    QVERIFY(responder.texts().value(0).startsWith(QStringLiteral("Msg: Error in connecting to CRA server.; Code: 51.")));
}

namespace {
// It draws nothing and only counts paint events, which reach it only while an event loop runs.
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};
} // namespace

// While a post waits, the windows repaint.
void TestFilingDialogs::waitRepaints()
{
    // The answer is held back for 400 ms, which leaves room for the timers at 100 and 300 ms to
    // fire while the post is still waiting.
    FakeAnswer slow = FakeAnswer::ok("<ok/>");
    slow.delayMs = 400;
    m_fx.server.setAnswer("/slow", slow);
    PaintCounter window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Stays at -1 if the second timer does not fire before the post returns, which fails the last
    // check just as a count of zero does.
    int paintsDuringWait = -1;
    QTimer::singleShot(100, &window, [&] {
        // Paints from showing the window are dropped, so only the update asked for during the wait
        // can raise the count.
        window.paints = 0;
        window.update();
    });
    QTimer::singleShot(300, &window, [&] { paintsDuringWait = window.paints; });
    QWebClient client(m_fx.server.url("/slow"), false);
    QByteArray reply;
    QVERIFY(client.postSoapXML(QByteArray("<r/>"), "text/xml; charset=UTF-8", reply));
    QVERIFY(paintsDuringWait > 0);
}

// Widgets need the full QApplication, unlike the client tests.
QV_TEST_MAIN_IMPL(TestFilingDialogs, QApplication)
#include "tst_filingdialogs.moc"
