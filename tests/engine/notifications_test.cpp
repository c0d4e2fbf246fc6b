/*
 * Checks who is called by a post, in what order and with which values, including changes to the
 * observer list made from inside a call. Handlers run before post returns, so results are read
 * straight after it. Owners are plain integers whose addresses serve as identity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"

namespace vorlane::engine {
namespace {

TEST(Notifications, DeliveredByNameInOrderWithTheDictionary) {
  NotificationCenter centre;
  std::vector<std::string> got;
  int owner1 = 0, owner2 = 0;
  centre.addObserver(&owner1, "KNotificationGuankaFinished", [&](const Notification& n) {
    got.push_back("1:" + std::to_string(n.value<int>("n", -1)));
  });
  centre.addObserver(&owner2, "KNotificationGuankaFinished", [&](const Notification& n) {
    got.push_back("2:" + n.value<std::string>("missing", "none"));
  });
  // The same owner under another name: its silence shows that the name selects, not the owner.
  centre.addObserver(&owner2, "KSettingAutoToStackChanged", [&](const Notification&) { got.push_back("other"); });
  centre.post("KNotificationGuankaFinished", {{"n", 42}});
  EXPECT_EQ(got, (std::vector<std::string>{"1:42", "2:none"}));

  got.clear();
  // The text "42" is not converted to a number, so the reader gets its fallback, -1.
  centre.post("KNotificationGuankaFinished", {{"n", std::string("42")}});
  EXPECT_EQ(got.front(), "1:-1") << "a value of another type gives the fallback";
}

TEST(Notifications, RemovalDuringDeliveryStopsLaterCallsAdditionsWaitForTheNextPost) {
  NotificationCenter centre;
  int a = 0, b = 0, c = 0;
  int ownerA, ownerB, ownerC;
  centre.addObserver(&ownerA, "x", [&](const Notification&) {
    ++a;
    // B is next in line for this very post, so a copied list alone would not do: each entry must
    // be checked again before its call.
    centre.removeAllObservers(&ownerB);
    centre.addObserver(&ownerC, "x", [&](const Notification&) { ++c; });
  });
  centre.addObserver(&ownerB, "x", [&](const Notification&) { ++b; });
  centre.post("x");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0);
  // A goes first, since its handler would add yet another observer for C and the count below would
  // be 2.
  centre.removeObserver(&ownerA, "x");
  centre.post("x");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(centre.observerCount("x"), 1u);
}

TEST(Notifications, AnObserverMayRemoveItselfWhileCalled) {
  NotificationCenter centre;
  int owner, calls = 0;
  centre.addObserver(&owner, "once", [&](const Notification&) {
    ++calls;
    // Removes the entry whose function is still running, so the centre has to keep that function
    // alive until it returns. The second post then finds nobody.
    centre.removeObserver(&owner, "once");
  });
  centre.post("once");
  centre.post("once");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vorlane::engine
