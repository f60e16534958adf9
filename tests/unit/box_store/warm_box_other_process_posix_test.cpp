// A box kept read between operations, while another process works on the same store.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "box_test_support.h"

using namespace box_store;
using namespace box_store::testing;

namespace {

using WarmBoxAndAnotherProcess = BoxStoreTest;

// Runs `body` with a store of its own in a child process; answers its exit status.
int inOtherProcess(const QString& home, const std::function<void(BoxStore&)>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
        try {
            // Lives inside the try block so that it is destroyed before _exit, which runs no
            // destructors. This store has a registry of its own, so the note adapter has to be
            // registered again.
            BoxStore store(home);
            store.registerAdapter(kNoteTypeId, std::make_unique<NoteAdapter>());
            body(store);
        } catch (...) {
            // An exception ends as status 98, which the callers compare with 0; it must not travel
            // up into the test code copied by fork.
            code = 98;
        }
        _exit(code);
    }
    int status = 0;
    // Waits for the child to end, so its changes and its close are done before the caller opens
    // the box again.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QStringList titles(const Box& box) {
    QStringList all;
    for (const IndexEntry& entry : box.entries()) {
        all << *entry.value.record<Note>()->title;
    }
    return all;
}

TEST_F(WarmBoxAndAnotherProcess, EveryChangeOfTheOtherProcessIsSeenAtTheNextOpening) {
    struct Case {
        const char* name;
        std::function<void(Box&)> change;
        QStringList expected;
    };
    const Case cases[] = {
        {"appended", [](Box& box) { box.add(makeNote(3, "theirs")); }, {"one", "two", "theirs"}},
        {"cleared and written again to the same size",
         [](Box& box) {
             // Same ids as before and titles of three letters again, so the file's size alone does
             // not give the change away.
             box.clear();
             box.add(makeNote(1, "uno"));
             box.add(makeNote(2, "dos"));
         },
         {"uno", "dos"}},
        {"compacted",
         [](Box& box) {
             for (int i = 0; i < 80; ++i) {
                 box.put(std::uint32_t(1000), makeNote(i, "churn"));
             }
             box.remove(std::uint32_t(1000));
         },
         {"one", "two"}},
        {"replaced whole",
         [](Box& box) { box.replaceAll({BoxValue(makeNote(9, "new"))}); },
         {"new"}},
        {"cleared", [](Box& box) { box.clear(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = open(c.name);
        box->add(makeNote(1, "one"));
        box->add(makeNote(2, "two"));
        // Closed before the fork: an open box is locked against other processes, and closing is
        // what leaves the warm copy that the next opening takes.
        box->close();
        // Taken warm: nothing changed.
        box = open(c.name);
        ASSERT_EQ(titles(*box), (QStringList{"one", "two"}));
        box->close();

        const QString name = c.name;
        ASSERT_EQ(inOtherProcess(home(),
                                 [&](BoxStore& store) {
                                     auto theirs = store.open(name, kTestKey);
                                     c.change(*theirs);
                                     theirs->close();
                                 }),
                  0);

        box = open(c.name);
        EXPECT_EQ(titles(*box), c.expected);
        // The key handed out next is not one of the other process's: its note stays.
        box->add(makeNote(4, "mine"));
        box->close();
        // A key handed out from a stale count would overwrite: in the appended case "theirs" sits
        // at key 2, so "mine" must get 3. Reading the file through a fresh store shows both notes,
        // or only one if their keys collided.
        box = reopen(c.name);
        QStringList all = c.expected;
        all << "mine";
        EXPECT_EQ(titles(*box), all);
        box->close();
    }
}

TEST_F(WarmBoxAndAnotherProcess, TurnsOfTwoProcessesOnOneBoxLoseNothing) {
    // Each process adds one note a turn, each time on a box the other changed last.
    auto box = open();
    box->close();
    for (int turn = 0; turn < 6; ++turn) {
        box = open();
        // Even ids come from this process and odd ones from the child, so turn 2 adds 4 here and 5
        // there.
        box->add(makeNote(2 * turn, "mine"));
        box->close();
        ASSERT_EQ(inOtherProcess(home(),
                                 [turn](BoxStore& store) {
                                     auto theirs = store.open("words", kTestKey);
                                     theirs->add(makeNote(2 * turn + 1, "theirs"));
                                     theirs->close();
                                 }),
                  0);
    }
    box = open();
    ASSERT_EQ(box->length(), 12u);
    // Keys and ids match only if each opening counted on from the other process's last add; a
    // reused key would replace a note and leave fewer than 12.
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(box->entries()[i].key, BoxKey(std::uint32_t(i)));
        EXPECT_EQ(*box->entries()[i].value.record<Note>()->id, std::int64_t(i));
    }
}

}  // namespace
