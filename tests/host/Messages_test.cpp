// Named messages: run to completion before the sender goes on; no receiver is a logged fault.
#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"

namespace {

using testing_support::journal;
using testing_support::Obj;
using testing_support::scene;
using Strings = std::vector<std::string>;

class Messages : public testing_support::HostTest {};

TEST_F(Messages, TheReceiverRunsToItsEndBeforeTheSenderGoesOn) {
  // The receiver has two probes, so one message must be answered twice.
  load(scene("Test", {Obj("Sender").component(probe, {{"Other", std::string("Receiver")}}),
                      Obj("Receiver").component(probe).component(probe)}));
  frames(1);
  // Drops the creations and start-ups, leaving only the second frame's calls to compare.
  journal().clear();
  host->call(object("Sender"), "Probe", "Relay", std::nullopt);
  frames(1);
  // Both components of the receiver answer, in order, before the sender's next step.
  const Strings expected{"update Sender",          "update Receiver",        "update Receiver",
                         "Ping(relayed) Receiver", "Ping(relayed) Receiver", "after-relay Sender"};
  EXPECT_EQ(journal(), expected);
  EXPECT_TRUE(services.log.lines.empty());
}

TEST_F(Messages, AMessageThatNothingAnswersGoesToTheLog) {
  load(scene("Test", {Obj("A").component(probe)}));
  // Unlike a call, a message sent this way is handled at once: no frame runs before the log is
  // checked.
  host->sendMessage(object("A"), "Nadie", std::nullopt);
  ASSERT_EQ(services.log.lines.size(), 1u);
  EXPECT_NE(services.log.lines[0].find("\"Nadie\" has no receiver on \"A\""), std::string::npos);
}

TEST_F(Messages, AFailingReceiverIsLoggedAndTheSenderGoesOn) {
  load(scene("Test", {Obj("A").component(probe)}));
  host->sendMessage(object("A"), "Fail", std::nullopt);
  host->sendMessage(object("A"), "Ping", "x");
  // Ping is answered although Fail went wrong just before it on the same component, so a failure
  // neither reaches the sender nor disables the receiver.
  EXPECT_EQ(journal(), (Strings{"create A", "Fail A", "Ping(x) A"}));
  EXPECT_EQ(services.log.lines.size(), 1u);
}

TEST_F(Messages, AnAbsentArgumentStaysAbsentAndAnEmptyOneStaysEmpty) {
  load(scene("Test", {Obj("A").component(probe)}));
  host->sendMessage(object("A"), "Ping", std::nullopt);
  host->sendMessage(object("A"), "Ping", "");
  // The journal writes parentheses only when an argument was given, so "Ping A" and "Ping() A"
  // tell no argument from an empty one. Merging the two on the way would make the entries equal.
  EXPECT_EQ(journal(), (Strings{"create A", "Ping A", "Ping() A"}));
}

}  // namespace
