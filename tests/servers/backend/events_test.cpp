// The usage-event operation of bg-backend: what it stores and what it refuses.
#include <gtest/gtest.h>

#include "servers/backend/backend_harness.h"

using namespace backend_test;

namespace {

// Parameters travel as a list of pairs, [["default","null"],["readyforac",""]]. Json::array forces
// that shape: plain braces around such pairs would make an object, which cannot carry the same key
// twice as one refusal case needs.
Json event(const std::string& name = "qd_null",
           Json parameters = Json::array({{"default", "null"}, {"readyforac", ""}})) {
  return {{"time", 1798578000000}, {"name", name}, {"parameters", parameters}};
}

Json batch(std::string id, Json events) { return {{"batchId", id}, {"events", events}}; }

class EventsRecord : public BackendTest {
 protected:
  // Low enough that one test can run into the limit with 45 batches, yet above what each of the
  // other tests sends.
  std::vector<std::string> serverArguments() override { return {"--event-batches-per-minute", "40"}; }
};

}  // namespace

TEST_F(EventsRecord, EachRefusalIsAClientErrorAndStoresNothing) {
  Api anna = player();
  // A well-formed id shared by the cases whose fault lies elsewhere. It is used once more at the
  // end, to show that no refusal has claimed it.
  const std::string id = "0123456789abcdef0123456789abcdef";
  Json many = Json::array();
  for (int i = 0; i < 101; ++i) many.push_back(event());
  struct Case {
    const char* what;
    Json body;
    int status;
  };
  // Each body has one fault, so a status of 400 can be traced to it. For example "reason" is a
  // parameter of disco, accepted in the next test, and is refused here because it comes with
  // qd_null.
  const Case cases[] = {
      {"no batch id", {{"events", Json::array({event()})}}, 400},
      {"a short batch id", batch("abc", Json::array({event()})), 400},
      {"a batch id with a quote", batch("0123456789abcdef'; DROP TABLE usage_events; --", Json::array({event()})), 400},
      {"no events", batch(id, Json::array()), 400},
      {"events not a list", batch(id, "qd_null"), 400},
      {"101 events", batch(id, many), 400},
      {"an unknown event", batch(id, Json::array({event("rm_rf")})), 400},
      {"a parameter of another event", batch(id, Json::array({event("qd_null", Json::array({{"reason", "x"}}))})), 400},
      {"a repeated parameter",
       batch(id, Json::array({event("qd_null", Json::array({{"default", "a"}, {"default", "b"}}))})), 400},
      {"a value of 257 characters",
       batch(id, Json::array({event("disco", Json::array({{"reason", std::string(257, 'x')}}))})), 400},
      {"a value that is a number", batch(id, Json::array({event("disco", Json::array({{"reason", 5}}))})), 400},
      {"no time", batch(id, Json::array({{{"name", "qd_null"}}})), 400},
      {"a negative time", batch(id, Json::array({{{"name", "qd_null"}, {"time", -1}}})), 400},
  };
  for (const Case& c : cases) {
    const Answer answer = anna.call("events/record", c.body);
    EXPECT_EQ(answer.status, c.status) << c.what;
    EXPECT_EQ(answer.code(), 1000) << c.what;
  }
  const Answer bytes = anna.raw(
      "/v1/events/record",
      R"({"batchId":"0123456789abcdef","events":[{"name":"disco","time":1,"parameters":[["reason","\xff"]]}]})",
      anna.token);
  EXPECT_EQ(bytes.status, 400);
  Api stranger(server.port());
  // The batch is valid and only the session is missing, which gives 401 instead of 400.
  EXPECT_EQ(stranger.call("events/record", batch(id, Json::array({event()}))).status, 401);
  // None of them stored anything: the same id is still free.
  const Answer ok = anna.call("events/record", batch(id, Json::array({event()})));
  ASSERT_EQ(ok.status, 200);
  // Had a refused request kept the id, this batch would count as a repeat and the answer would be
  // 0.
  EXPECT_EQ(ok.data()["stored"], 1);
}

TEST_F(EventsRecord, AValueOf256CharactersOfAnyScriptAndEveryEventOfTheGameAreStored) {
  Api anna = player();
  const std::string cyrillic = [] {
    std::string text;
    // One Cyrillic letter in two bytes of UTF-8. The text is 256 letters but 512 bytes long, so it
    // passes only if the server counts characters.
    for (int i = 0; i < 256; ++i) text += "\xD0\x96";
    return text;
  }();
  const Json events = Json::array({event("disco", Json::array({{"reason", cyrillic}, {"readyforaction", ""}})),
                                   event("custom_low_rating", Json::array()),
                                   event("EventGameended", Json::array({{"Mode", "Online"}, {"Won", "1"}})),
                                   event("Banner_Click", Json::array({{"AdNetwork", "x"}}))});
  const Answer answer = anna.call("events/record", batch("aaaaaaaaaaaaaaaa0001", events));
  ASSERT_EQ(answer.status, 200) << answer.body.dump();
  // One for each event, including the one that has no parameters.
  EXPECT_EQ(answer.data()["stored"], 4);
}

TEST_F(EventsRecord, ARepeatedBatchIdIsStoredOnce) {
  Api anna = player(), ben = player();
  const Json body = batch("bbbbbbbbbbbbbbbb0001", Json::array({event(), event()}));
  EXPECT_EQ(anna.call("events/record", body).data()["stored"], 2);
  // A repeat is not an error: it succeeds and reports that nothing new was stored, so a client
  // that missed the first answer can send again.
  EXPECT_EQ(anna.call("events/record", body).data()["stored"], 0);
  // Ids are unique across accounts, so another player's batch with the same id is taken for a
  // repeat too.
  EXPECT_EQ(ben.call("events/record", body).data()["stored"], 0);
}

TEST_F(EventsRecord, EachAccountHasItsOwnRateLimit) {
  Api anna = player(), ben = player();
  int refused = 0;
  for (int i = 0; i < 45; ++i) {
    // Each id is new (the suffix runs from 1000 to 1044), so that the rate limit alone decides
    // which batches fail.
    const Answer answer =
        anna.call("events/record", batch("cccccccccccccccc" + std::to_string(1000 + i), Json::array({event()})));
    if (answer.status == 429) {
      EXPECT_EQ(answer.code(), 1199);
      ++refused;
    }
  }
  // 45 batches against the fixture's 40 a minute leave five refused. Ben's batch then passes, as
  // his account has a count of its own.
  EXPECT_EQ(refused, 5);
  EXPECT_EQ(ben.call("events/record", batch("dddddddddddddddd0001", Json::array({event()}))).status, 200);
}

TEST_F(EventsRecord, EventsOlderThanNinetyDaysAreDeleted) {
  Api anna = player();
  ASSERT_EQ(anna.call("events/record", batch("eeeeeeeeeeeeeeee0001", Json::array({event()}))).status, 200);
  // 91 days of 86,400,000 ms make 7,862,400,000, one day past the limit. Both tables are aged, as
  // the events and the batch ids are kept separately.
  storage.execute("UPDATE usage_events SET received = received - 7862400000");  // 91 days
  storage.execute("UPDATE event_batches SET received = received - 7862400000");
  // Recorded after the ageing, so this batch has a fresh time and must outlive the deletion.
  ASSERT_EQ(anna.call("events/record", batch("eeeeeeeeeeeeeeee0002", Json::array({event()}))).status, 200);
  // The old batch is gone, so its id is free again; the new one stays.
  EXPECT_EQ(anna.call("events/record", batch("eeeeeeeeeeeeeeee0001", Json::array({event()}))).data()["stored"], 1);
  EXPECT_EQ(anna.call("events/record", batch("eeeeeeeeeeeeeeee0002", Json::array({event()}))).data()["stored"], 0);
}
