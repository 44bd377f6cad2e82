#pragma once
#include "core/form_check.h"

#include <gtest/gtest.h>

#include <string>

// A table case's expectation of a check's first problem: none when `message` is empty,
// else its message, control and kind. True when the problem matches, so the caller goes
// on to what its own check adds.
inline bool ExpectFirstProblem(const FormCheck &problem, const std::string &name, const QString &message,
                               const char *control, FormProblem::Kind kind)
{
    if (message.isEmpty()) {
        EXPECT_FALSE(problem) << name << ": " << problem->message.toStdString();
        return false;
    }
    EXPECT_TRUE(problem) << name;
    if (!problem)
        return false;
    EXPECT_EQ(problem->message, message) << name;
    EXPECT_EQ(problem->control, QString::fromLatin1(control)) << name;
    EXPECT_EQ(problem->kind, kind) << name;
    return true;
}
