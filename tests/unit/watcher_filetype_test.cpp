/*
 * Checks PowerPointLink::IsSupportedFileType on paths: pptx, ppsx, ppt and pps in any letter case
 * are expected to pass only when they end the last path component; other extensions, longer or
 * shorter ones, trailing spaces and folder names are expected to fail.
 */
#include "powerpoint/powerpoint_link.h"

#include <gtest/gtest.h>

using lx::PowerPointLink;

// A name that is only ".pptx" counts as supported, and a ";" before the extension does not stop
// it.
TEST(DroppedFiles, IsSupportedFileType) {
    struct Case {
        const char* path;
        bool accepted;
    } cases[] = {
        {"/home/ann/talk.pptx", true},
        {"/home/ann/talk.ppsx", true},
        {"/home/ann/talk.ppt", true},
        {"/home/ann/talk.pps", true},
        // Capitals name the same files.
        {"/home/ann/talk.PPTX", true},
        {"/home/ann/talk.Ppt", true},
        {"/home/ann/TALK.PPSX", true},
        {"/home/ann/archive.pptx.bak", false},
        {"/home/ann/talk.pptm", false},
        {"/home/ann/talk.potx", false},
        {"/home/ann/talk.odp", false},
        {"/home/ann/talk.pp", false},
        {"/home/ann/talk.pptxx", false},
        {"/home/ann/talk.", false},
        {"/home/ann/talk", false},
        {"/home/ann/pptx", false},
        // Only the file's own name has an extension.
        {"/home/ann/decks.pptx/notes", false},
        {"/home/ann/v1.2/talk", false},
        {"/home/ann/v1.2/talk.pptx", true},
        {"/home/ann/Talks", false},
        {"/home/ann/Talks/", false},
        {"", false},
        {".pptx", true},
        {"/home/ann/talk.pptx ", false},
        {"/home/ann/talk;.pptx", true},
    };
    // The path is printed with any mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(PowerPointLink::IsSupportedFileType(QString::fromUtf8(c.path)), c.accepted) << c.path;
}
