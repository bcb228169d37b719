// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/linux/windows/ToplevelClaims.h"

namespace {

// Whose toplevels with app_id "editor" are, for the row of an entry whose
// program is "editor", given the processes outside the row.
TEST(ToplevelClaimsTest, ToplevelsAreTheRowsOnlyWhenNothingOutsideItCouldHaveMadeThem)
{
    struct Case {
        const char* what;
        std::vector<OtherProcess> others;
        std::string why;
    };
    // Pid 20 matches both by program and by name, and the program reason is the one expected. Case
    // counts for that reason but not for the other: pid 31 runs "Editor", so it only may own the
    // toplevel.
    const Case cases[] = {
        {"nothing else runs", {}, ""},
        {"unrelated applications",
         {{10, "mail", {"org.example.Mail", "mail"}}, {11, "bash", {}}, {12, "", {}}}, ""},
        {"a second profile of the same program, another entry",
         {{20, "editor", {"org.example.EditorWork", "editor"}}},
         "pid 20, outside the row, runs its program editor"},
        {"a second instance too small to be listed",
         {{21, "editor", {}}}, "pid 21, outside the row, runs its program editor"},
        {"another application's entry claims the app_id as its window class",
         {{30, "mail", {"org.example.Mail", "Editor"}}}, "pid 30, outside the row, may own the toplevel editor"},
        {"another program named as the app_id, but for case",
         {{31, "Editor", {}}}, "pid 31, outside the row, may own the toplevel editor"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(whyNotTheRows({"editor"}, {"editor"}, c.others), c.why) << c.what;
}

}  // namespace
