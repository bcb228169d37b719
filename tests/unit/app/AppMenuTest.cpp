// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "app/AppMenu.h"

namespace {

// How often `signal` of `sender` has been emitted since the counter was made.
template <typename Signal>
std::shared_ptr<int> countEmits(const typename QtPrivate::FunctionPointer<Signal>::Object* sender, Signal signal)
{
    // Shared by the connection and the caller, so the counter stays valid whichever of them goes
    // first.
    auto count = std::make_shared<int>(0);
    QObject::connect(sender, signal, [count] { ++*count; });
    return count;
}

// A switch's source (a file, a stored setting) that can refuse a change.
struct Source {
    bool on = false;
    bool refuses = false;
    int writes = 0;
    // Both functions hold `this`, so the source must stay in place for as long as the menu uses
    // the switch.
    MenuCommand::Switch asSwitch()
    {
        return {[this] { return on; },
                [this](bool wanted) {
                    // Counts attempts, so a refused change is counted too.
                    ++writes;
                    if (!refuses)
                        on = wanted;
                    return !refuses;
                }};
    }
};

// The sources are declared before the menu because it is built from their switches, and they are
// destroyed after it. One starts off and the other on, so both states of a mark are covered.
class AppMenuTest : public testing::Test {
protected:
    Source startAtLogin;
    Source warn{true};
    AppMenu menu{startAtLogin.asSwitch(), warn.asSwitch()};

    MenuCommand* command(const QString& text) const
    {
        for (MenuCommand* c : menu.commands()) {
            if (c->text() == text)
                return c;
        }
        // No match gives null, which the tests dereference, so the texts they pass must match the
        // menu's exactly.
        return nullptr;
    }
};

TEST_F(AppMenuTest, HoldsTheSwitchesThenAboutAndQuit)
{
    struct Entry {
        QString text;
        bool checkable;
        bool startsGroup;
    };
    const std::vector<Entry> expected{
        {QStringLiteral("Start at Login"), true, false},
        {QStringLiteral("Warn When Memory Runs Low"), true, false},
        {QStringLiteral("About Lumora"), false, true},
        {QStringLiteral("Quit Lumora"), false, false},
    };
    // An assertion rather than an expectation: it ends the test on a wrong count, before the loop
    // can index past the end of the list.
    ASSERT_EQ(menu.commands().size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const MenuCommand* c = menu.commands()[qsizetype(i)];
        EXPECT_EQ(c->text(), expected[i].text);
        EXPECT_EQ(c->checkable(), expected[i].checkable) << c->text().toStdString();
        EXPECT_EQ(c->startsGroup(), expected[i].startsGroup) << c->text().toStdString();
    }
    // QML reads the very same objects.
    ASSERT_EQ(menu.items().size(), menu.commands().size());
    for (qsizetype i = 0; i < menu.items().size(); ++i)
        EXPECT_EQ(menu.items()[i], menu.commands()[i]);
}

TEST_F(AppMenuTest, MarksShowTheSourcesAsTheyAreWhenAMenuOpens)
{
    MenuCommand* login = command(QStringLiteral("Start at Login"));
    MenuCommand* warning = command(QStringLiteral("Warn When Memory Runs Low"));
    EXPECT_FALSE(login->checked());
    EXPECT_TRUE(warning->checked());

    // Changed behind Lumora's back: the next menu to open shows it, and tells
    // every menu showing the mark.
    const auto changed = countEmits(login, &MenuCommand::checkedChanged);
    // Setting the field directly tells the menu nothing; the mark follows only at refresh().
    startAtLogin.on = true;
    menu.refresh();
    EXPECT_TRUE(login->checked());
    EXPECT_EQ(*changed, 1);
    // The source hasn't changed since the last refresh, so no second signal may come and the count
    // stays at 1.
    menu.refresh();
    EXPECT_EQ(*changed, 1);

    // So choosing it now turns it off, as the mark promised.
    login->trigger();
    EXPECT_FALSE(startAtLogin.on);
    EXPECT_FALSE(login->checked());
    warning->trigger();
    EXPECT_FALSE(warn.on);
    EXPECT_FALSE(warning->checked());
}

TEST_F(AppMenuTest, ARefusedChangeKeepsTheMark)
{
    MenuCommand* login = command(QStringLiteral("Start at Login"));
    startAtLogin.refuses = true;
    const auto changed = countEmits(login, &MenuCommand::checkedChanged);
    login->trigger();
    // One write shows that the source was really asked. Its refusal must then leave the mark
    // unchecked and send no signal.
    EXPECT_EQ(startAtLogin.writes, 1);
    EXPECT_FALSE(login->checked());
    EXPECT_EQ(*changed, 0);
}

TEST_F(AppMenuTest, AboutAndQuitAskTheApplication)
{
    const auto about = countEmits(&menu, &AppMenu::aboutRequested);
    const auto quit = countEmits(&menu, &AppMenu::quitRequested);
    command(QStringLiteral("About Lumora"))->trigger();
    // Comparing both counters together also shows that About doesn't ask to quit: {1, 0} here,
    // then {1, 1} once Quit is chosen.
    EXPECT_EQ((std::pair{*about, *quit}), (std::pair{1, 0}));
    command(QStringLiteral("Quit Lumora"))->trigger();
    EXPECT_EQ((std::pair{*about, *quit}), (std::pair{1, 1}));
    // Neither command may write to a switch, so the attempts on both sources add up to 0.
    EXPECT_EQ(startAtLogin.writes + warn.writes, 0);
}

} // namespace
