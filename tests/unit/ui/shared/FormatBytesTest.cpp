// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ui/shared/Format.h"

namespace {

constexpr double MiB = 1048576.0;
constexpr double GiB = 1073741824.0;

struct Case {
    double bytes;
    const char* text;
};

class FormatBytesTest : public testing::TestWithParam<Case> {};

TEST_P(FormatBytesTest, FormatsInPowersOfTwo)
{
    const Case c = GetParam();
    EXPECT_EQ(formatBytes(static_cast<qint64>(c.bytes), QLocale::c()).toStdString(), c.text) << c.bytes;
}

INSTANTIATE_TEST_SUITE_P(Boundaries, FormatBytesTest, testing::Values(
    Case{0, "0 MB"},
    Case{512 * MiB, "512 MB"},
    Case{1023.6 * MiB, "1024 MB"},     // just under 1 GiB stays in MB, rounded up
    Case{GiB - 1, "1024 MB"},
    Case{GiB, "1 GB"},
    Case{1.5 * GiB, "1.5 GB"},
    Case{2 * GiB, "2 GB"},             // whole numbers lose the decimal
    Case{2 * GiB + 1, "2.0 GB"},       // the whole-number test is exact
    Case{2.04 * GiB, "2.0 GB"},
    Case{9.97 * GiB, "10.0 GB"},
    Case{10 * GiB, "10 GB"},
    Case{12.7 * GiB, "13 GB"},
    Case{MiB, "1 MB"},
    Case{0.4 * MiB, "0 MB"},
    Case{-5 * MiB, "-5 MB"},
    Case{-1, "0 MB"}));                // no "-0 MB"

// The figure is written as the user's language writes numbers, never with group separators.
struct LocaleCase {
    QLocale::Language language;
    double bytes;
    const char* text;
};

class FormatBytesLocaleTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(FormatBytesLocaleTest, WritesTheLocalesNumbers)
{
    const LocaleCase c = GetParam();
    EXPECT_EQ(formatBytes(static_cast<qint64>(c.bytes), QLocale(c.language)).toStdString(), c.text) << c.bytes;
}

INSTANTIATE_TEST_SUITE_P(Languages, FormatBytesLocaleTest, testing::Values(
    LocaleCase{QLocale::German, 2.04 * GiB, "2,0 GB"},
    LocaleCase{QLocale::German, 1023.6 * MiB, "1024 MB"},
    LocaleCase{QLocale::Spanish, 1.5 * GiB, "1,5 GB"},
    LocaleCase{QLocale::English, 1.5 * GiB, "1.5 GB"},
    LocaleCase{QLocale::German, -1, "0 MB"}));

} // namespace
