// The menu's download names the site it asks, or asks the user for one.
#include "net/download_site.h"
#include "support/modal_helper.h"
#include "support/test_program.h"
#include "ui/main/download_site_choice.h"

#include <QInputDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

struct DownloadSiteChoice : ::testing::Test {
    void SetUp() override {
        if (!DownloadSite().isEmpty())
            GTEST_SKIP() << "this build names a download site";
        qunsetenv("ZENTAVO_DOWNLOAD_SITE");
    }
    // Answers the site question with the text (or cancels it) and gives the choice's result.
    bool ChooseTyping(const QString* typed) {
        bool asked = false;
        WhenModal([&](QDialog* dialog) {
            asked = dialog->objectName() == QStringLiteral("dlgDownloadSite");
            if (!typed)
                return dialog->reject();
            auto* input = dialog->findChild<QLineEdit*>();
            ASSERT_NE(input, nullptr);
            input->setText(*typed);
            dialog->accept();
        });
        const bool chosen = ConfirmDownloadSite(t.program, nullptr);
        EXPECT_TRUE(asked);
        return chosen;
    }
    TestProgram t;
};

TEST_F(DownloadSiteChoice, WithoutASiteTheUserGivesOne) {
    const QString cancel;
    EXPECT_FALSE(ChooseTyping(nullptr));
    EXPECT_FALSE(ChooseTyping(&cancel));
    EXPECT_TRUE(t.messages.informed.isEmpty());

    // An address the download would refuse is refused here, with the reason.
    const QString plain = QStringLiteral("http://tables.example.org/index.html");
    EXPECT_FALSE(ChooseTyping(&plain));
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_TRUE(t.messages.informed[0].contains(QStringLiteral("https://")));
    EXPECT_TRUE(t.program.downloadSite.isEmpty());

    const QString site = QStringLiteral("https://tables.example.org/index.html");
    EXPECT_TRUE(ChooseTyping(&site));
    EXPECT_EQ(t.program.downloadSite, site);
}

TEST_F(DownloadSiteChoice, ANamedSiteIsShownBeforeTheDownload) {
    t.program.downloadSite = QStringLiteral("https://tables.example.org/index.html");
    t.messages.answers = {false, true};
    EXPECT_FALSE(ConfirmDownloadSite(t.program, nullptr));
    EXPECT_TRUE(ConfirmDownloadSite(t.program, nullptr));
    ASSERT_EQ(t.messages.okCancelAsked.size(), 2);
    EXPECT_TRUE(t.messages.okCancelAsked[0].contains(t.program.downloadSite));
}

} // namespace
} // namespace zentavo::test
