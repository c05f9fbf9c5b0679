/*
 * Checks the order, duplicate and re-entrancy rules of StaticCallback by letting handlers append
 * their names to the shared g_calls log and comparing that log after each Raise. The fixture
 * clears the log before a test and afterwards takes the listeners named in subscribed out of the
 * process-wide g_buy. The re-entrancy test uses a list of its own, so nothing it adds or removes
 * reaches the other tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StaticCallback.h"

namespace sky {
namespace {

std::vector<std::string> g_calls;

struct Listener {
  std::string name;
  void OnBuy() { g_calls.push_back(name); }
  void OnValue(int v) { g_calls.push_back(name + ":" + std::to_string(v)); }
};

StaticCallback<> g_buy;
StaticCallback<int> g_value;

struct CallbackFixture : ::testing::Test {
  void SetUp() override { g_calls.clear(); }
  void TearDown() override {
    // The lists live for the process: leave them as found.
    for (Listener* l : subscribed) {
      while (g_buy.CountOf<&Listener::OnBuy>(l)) g_buy.Unsubscribe<&Listener::OnBuy>(l);
    }
  }
  // A test must put each listener it adds to g_buy in here; one left out would stay in the list
  // and run in the next test's Raise.
  std::vector<Listener*> subscribed;
};

TEST_F(CallbackFixture, RaiseRunsHandlersInSubscriptionOrderAndEmptyListDoesNothing) {
  g_buy.Raise();
  EXPECT_TRUE(g_calls.empty());
  Listener a{"a"}, b{"b"}, c{"c"}, d{"d"};
  subscribed = {&a, &b, &c, &d};
  for (Listener* l : subscribed) g_buy.Subscribe<&Listener::OnBuy>(l);
  g_buy.Raise();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(CallbackFixture, SubscribingTwiceRunsTwiceAndUnsubscribeRemovesTheLastOccurrence) {
  Listener a{"a"}, b{"b"};
  subscribed = {&a, &b};
  g_buy.Subscribe<&Listener::OnBuy>(&a);
  g_buy.Subscribe<&Listener::OnBuy>(&b);
  g_buy.Subscribe<&Listener::OnBuy>(&a);
  g_buy.Raise();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a"}));
  g_calls.clear();
  // The list is a, b, a: dropping the last a leaves a, b, while dropping the first would leave b,
  // a.
  g_buy.Unsubscribe<&Listener::OnBuy>(&a);
  g_buy.Raise();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"}));
  g_buy.Unsubscribe<&Listener::OnBuy>(&b);
  g_buy.Unsubscribe<&Listener::OnBuy>(&b);  // not in the list any more: nothing happens
  EXPECT_EQ(g_buy.Count(), 1u);
}

struct SelfRemover {
  std::string name;
  StaticCallback<int>* list;
  void Handle(int v) {
    g_calls.push_back(name + ":" + std::to_string(v));
    list->Unsubscribe<&SelfRemover::Handle>(this);
  }
};

struct Joiner {
  StaticCallback<int>* list;
  Listener* late;
  void Handle(int) {
    g_calls.push_back("joiner");
    list->Subscribe<&Listener::OnValue>(late);
  }
};

TEST_F(CallbackFixture, RaiseUsesTheListAsItWasWhenTheRaiseBegan) {
  StaticCallback<int> list;
  SelfRemover first{"first", &list};
  Listener late{"late"};
  Joiner joiner{&list, &late};
  SelfRemover second{"second", &list};
  list.Subscribe<&SelfRemover::Handle>(&first);
  list.Subscribe<&Joiner::Handle>(&joiner);
  list.Subscribe<&SelfRemover::Handle>(&second);
  list.Raise(7);
  // Both self-removers ran; the handler added during the raise waits for the next one.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first:7", "joiner", "second:7"}));
  // Three handlers, less the two that removed themselves, plus the late one: the joiner and late
  // remain.
  EXPECT_EQ(list.Count(), 2u);
  g_calls.clear();
  list.Raise(8);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"joiner", "late:8"}));
}

}  // namespace
}  // namespace sky
