/*
 * Tests a JSON tree addressed by slash-separated paths, from single values up to live views of it.
 * Paths and values are checked and normalised first; queries then order a node's children and cut
 * a window out of them. Two windows compared give child events, and a client's view applies such
 * changes to stay equal to the server's window. The last tests run that whole way, from a write to
 * the tree, through a change record, to the events that a listener hears.
 */
#include "wire/Realtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace quorvel::wire::realtime {
namespace {

// Dereferences the result unchecked, so it is meant for literals known to be valid JSON.
Json Parsed(std::string_view text)
{
    return *Json::Parse(text);
}

// Needs a valid path as well; tests of refused paths call Path::Parse directly.
Path At(std::string_view text)
{
    return *Path::Parse(text);
}

// Keeps the order of the window, which is what most query checks compare.
std::vector<std::string> Keys(const Children& children)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : children)
        keys.push_back(key);
    return keys;
}

TEST(RealtimePathTest, IgnoresOuterSlashesAndRefusesKeysThatCannotBeKeys)
{
    EXPECT_EQ(At("groups/1F3A/"), At("/groups/1F3A"));
    EXPECT_EQ(At("groups/1F3A").Text(), "groups/1F3A");
    EXPECT_TRUE(At("").IsRoot());
    EXPECT_TRUE(Path::Parse("users/a:b-c_d"));
    // Refused are empty keys between or after slashes, the characters . # $ [ ] and control
    // characters, among them 0x7f.
    for (std::string_view bad : {"a//b", "a/b//", "a.b", "a/#", "a/$x", "a/[0]", "a/\x01", "a/b\x7f"})
        EXPECT_FALSE(Path::Parse(bad)) << bad;
    EXPECT_FALSE(Path::Parse(std::string(129, 'k')));
    std::string deep;
    // The loop runs up to and including MaxDepth, so the path is one key too deep.
    for (std::size_t i = 0; i <= MaxDepth; ++i)
        deep += "k/";
    EXPECT_FALSE(Path::Parse(deep));

    EXPECT_TRUE(At("groups").Contains(At("groups/1F3A/groupName")));
    EXPECT_FALSE(At("groups/1F3A").Contains(At("groups")));
    EXPECT_EQ(At("groups/1F3A").Parent(), At("groups"));
    // The root has no parent, which is told apart from a path whose parent is the root.
    EXPECT_EQ(At("").Parent(), std::nullopt);
}

TEST(RealtimeValueTest, EmptyMapsAndArraysVanishWhileEmptyTextAndWholeNumbersStay)
{
    EXPECT_TRUE(Normalized(Parsed(R"({"a":{},"b":[],"c":null})")).IsNull());
    // A null in a map removes its key, but a null inside an array stays, because dropping it would
    // move the 2 from place 2 to place 1.
    EXPECT_EQ(Normalized(Parsed(R"({"a":{"x":null},"b":"","c":[1,null,2]})")), Parsed(R"({"b":"","c":[1,null,2]})"));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. It survives only if whole numbers
    // are kept as integers.
    EXPECT_EQ(Normalized(Parsed(R"({"n":9007199254740993})"))["n"].AsInteger(), 9007199254740993);

    // The missing maps on the way down are created by the write.
    const Json tree = WithValueAt({}, At("groups/G1/leaderboard/u1"), Json(5));
    EXPECT_EQ(tree, Parsed(R"({"groups":{"G1":{"leaderboard":{"u1":5}}}})"));
    EXPECT_EQ(ValueAt(tree, At("groups/G1/leaderboard")), Parsed(R"({"u1":5})"));
    EXPECT_TRUE(ValueAt(tree, At("groups/G2")).IsNull());
    // Removing the last child takes its parents with it.
    EXPECT_TRUE(WithValueAt(tree, At("groups/G1/leaderboard/u1"), Json{}).IsNull());
    // A write through a value that is no map replaces it.
    EXPECT_EQ(WithValueAt(Parsed(R"({"a":3})"), At("a/b"), Json("x")), Parsed(R"({"a":{"b":"x"}})"));
    // Arrays read back as arrays, one place at a time.
    EXPECT_EQ(WithValueAt(Parsed(R"({"ids":["a","b"]})"), At("ids/1"), Json("c")), Parsed(R"({"ids":["a","c"]})"));
}

TEST(RealtimeValueTest, ChecksWhatAClientWritesAndFillsInTheServersClock)
{
    // A key with a dot is normally refused, as the third check shows. The timestamp placeholder is
    // the exception, and another ".sv" value such as "increment" is not accepted.
    EXPECT_TRUE(CheckValue(At("messages/G1"), Parsed(R"({"text":"hi","at":{".sv":"timestamp"}})")));
    // The length of 8 is given because the text would otherwise end at the zero byte and lose what
    // is being tested.
    EXPECT_FALSE(CheckValue(At("a"), Json(std::string("nul\0here", 8))));
    EXPECT_FALSE(CheckValue(At("a"), Parsed(R"({"a.b":1})")));
    EXPECT_FALSE(CheckValue(At("a"), Parsed(R"({"x":{".sv":"increment"}})")));
    EXPECT_TRUE(CheckValue(At("a"), Json(std::string("tab\there, \u00e9, \U0001F600"))));

    // Placeholders at different depths are filled with the same clock value, so one write carries
    // one time.
    const Json resolved = WithServerValues(Parsed(R"({"m":{"sent":{".sv":"timestamp"}},"t":{".sv":"timestamp"}})"), 42);
    EXPECT_EQ(resolved, Parsed(R"({"m":{"sent":42},"t":42})"));
    EXPECT_EQ(WithServerValues(ServerTimestamp(), 7), Json(std::int64_t{7}));
}

TEST(RealtimeOrderTest, NoValueThenBooleansNumbersTextAndMaps)
{
    // Listed from smallest to largest with no two equal. "B" comes before "a" and both before the
    // accented letter, so text is ordered by its bytes and not by alphabet.
    const std::vector<Json> ordered = {Json{},    Json(false),    Json(true),         Json(-2.5),
                                       Json(3),   Json(3.5),      Json(""),           Json("B"),
                                       Json("a"), Json("\u00e9"), Parsed("{\"k\":1}")};
    // Compares each pair in both directions and each value with itself. The expected sign comes
    // from the positions: for i = 2 and j = 5 it is 0 - 1 = -1.
    for (std::size_t i = 0; i < ordered.size(); ++i)
        for (std::size_t j = 0; j < ordered.size(); ++j)
            EXPECT_EQ(CompareValues(ordered[i], ordered[j]), (i > j) - (i < j)) << i << " against " << j;
    // As doubles these two would be equal, so whole numbers have to be compared as integers.
    EXPECT_EQ(CompareValues(Json(std::int64_t{9007199254740993}), Json(std::int64_t{9007199254740992})), 1);
    // A real that one double holds beside the whole numbers it stands for, as the server's index orders them.
    EXPECT_EQ(CompareValues(Json(9007199254740992.0), Json(std::int64_t{9007199254740992})), 0);
    EXPECT_EQ(CompareValues(Json(9007199254740992.0), Json(std::int64_t{9007199254740993})), -1);
    // A real without a fraction gives its whole number. One with a fraction, or one too large for
    // an integer, gives 0, so a result of 0 alone does not show that the value was zero.
    EXPECT_EQ(WholeOf(Json(-3.0)), -3);
    EXPECT_EQ(WholeOf(Json(2.5)), 0);
    EXPECT_EQ(WholeOf(Json(1e300)), 0);
}

TEST(RealtimeQueryTest, WindowsOfTheQueriesTheGameMakes)
{
    const Json messages = Parsed(R"({"-m3":{"t":3},"-m1":{"t":1},"-m4":{"t":4},"-m2":{"t":2}})");
    // With no ordering named, the keys decide. The last two are "-m3" and "-m4", however the
    // children were listed.
    EXPECT_EQ(Keys(Window(messages, {.LimitToLast = 2})), (std::vector<std::string>{"-m3", "-m4"}));

    const Json teams = Parsed(R"({"C1":{"groupName":"abcde"},"A7":{"groupName":"ABC"},"31":{"groupName":"xyz"},
                                 "B2":{"groupName":"Abc Club"},"D0":{"groupName":"abc"}})");
    // The start cuts first and the limit counts afterwards: B2, C1 and D0 are at or after "B", and
    // two of them are taken.
    EXPECT_EQ(Keys(Window(teams, {.StartAt = Json("B"), .LimitToFirst = 2})), (std::vector<std::string>{"B2", "C1"}));
    // A name search: every name between "ABC" and "abc" followed by the last private-use character.
    const RealtimeQuery search{
        .OrderBy = "groupName", .StartAt = Json("ABC"), .EndAt = Json("abc\uF8FF"), .LimitToFirst = 50};
    // Upper case sorts before lower case, giving "ABC", "Abc Club", "abc", "abcde"; "xyz" lies
    // past the end. A search in this form therefore also returns names that differ from the term
    // in case.
    EXPECT_EQ(Keys(Window(teams, search)), (std::vector<std::string>{"A7", "B2", "D0", "C1"}));

    const Json board = Parsed(R"({"G1":30,"G2":10,"G3":20,"G4":10})");
    // G2 and G4 both hold 10, and their keys settle the tie. G3 with 20 is third, and G1 is cut
    // off by the limit.
    EXPECT_EQ(Keys(Window(board, {.OrderBy = "$value", .LimitToFirst = 3})),
              (std::vector<std::string>{"G2", "G4", "G3"}));
    // A child that has no value for the ordering child sorts first.
    EXPECT_EQ(Keys(Window(Parsed(R"({"a":{"n":1},"b":{"m":5},"c":{"n":0}})"), {.OrderBy = "n"})),
              (std::vector<std::string>{"b", "c", "a"}));
}

TEST(RealtimeQueryTest, ChangesToAWindowBecomeChildEvents)
{
    const RealtimeQuery lastTwo{.LimitToLast = 2};
    const Json before = Parsed(R"({"a":{"x":1},"b":{"x":2},"c":{"x":3}})");
    // Two writes at once: "d" is new, and "c" gets a value two levels down. The window moves from
    // b, c to c, d.
    const Json after = WithValueAt(WithValueAt(before, At("d"), Parsed(R"({"x":4})")), At("c/y/z"), Json(1));

    // Removals come first. The added "d" is reported before the changed "c", so a reader must not
    // expect the events in key order.
    const std::vector<ChildEvent> events = Differences(Window(before, lastTwo), Window(after, lastTwo));
    ASSERT_EQ(events.size(), 3u);
    // "b" left the window as "d" came in; "c" changed deep down and is given whole.
    EXPECT_EQ(events[0].kind, ChildEvent::Kind::Removed);
    EXPECT_EQ(events[0].key, "b");
    EXPECT_EQ(events[1].kind, ChildEvent::Kind::Added);
    EXPECT_EQ(events[1].key, "d");
    EXPECT_EQ(events[2].kind, ChildEvent::Kind::Changed);
    EXPECT_EQ(events[2].value, Parsed(R"({"x":3,"y":{"z":1}})"));
    EXPECT_TRUE(Differences(Window(after, lastTwo), Window(after, lastTwo)).empty());
}

// One child's change applied to the window alone gives the window of the whole node changed, and the events between
// the two windows, or says that only the whole node can tell and leaves the window be; a few random nodes and changes
// of each kind of query.
TEST(RealtimeQueryTest, AWindowFollowsOneChildsChangeAsTheWholeNodeWould)
{
    // Flattens kind, key, value and order of the events into one text, so a single comparison
    // covers them all.
    const auto heard = [](const std::vector<ChildEvent>& events) {
        std::string text;
        for (const ChildEvent& event : events)
            text += std::to_string(int(event.kind)) + event.key + "=" + event.value.Dump() + " ";
        return text;
    };
    // Covers limits from both ends and ordering by child, value and key, with and without a range.
    // The limit of 50 in the last one cannot be reached by nodes of at most nine children.
    const std::vector<RealtimeQuery> queries{
        {.LimitToLast = 4},
        {.OrderBy = "n", .LimitToFirst = 3},
        {.OrderBy = "n", .LimitToLast = 3},
        {.OrderBy = "n", .StartAt = Json(2), .EndAt = Json(6), .LimitToFirst = 3},
        {.OrderBy = "$value", .LimitToFirst = 4},
        {.OrderBy = "$key", .StartAt = Json("c"), .LimitToFirst = 50},
    };
    // A fixed seed makes a failing round come up again on the next run.
    std::mt19937 random(7);
    const auto pick = [&](int count) { return int(random() % unsigned(count)); };
    for (const RealtimeQuery& query : queries)
        for (int round = 0; round < 300; ++round) {
            // About one value in five is null, which stands for a removal. When ordering by "n", a
            // quarter of the others hold text there, so numbers and text are mixed in one window.
            const auto valueOf = [&]() -> Json {
                if (pick(5) == 0)
                    return Json{};
                if (query.OrderBy == "$value")
                    return Json(pick(8));
                return Json(Json::Object{{"n", pick(4) == 0 ? Json("t") : Json(pick(8))}});
            };
            Json node;
            // Up to eight writes over nine possible keys: a later one may overwrite or remove an
            // earlier child.
            for (int child = pick(9); child > 0; --child)
                node = WithValueAt(std::move(node), Path().Child(std::string(1, char('a' + pick(9)))), valueOf());
            // The changed key may lie inside the window, outside it, or not be in the node at all.
            const std::string key(1, char('a' + pick(9)));
            const Json value = valueOf();
            const Children before = Window(node, query);
            const Children whole = Window(WithValueAt(node, Path().Child(key), value), query);
            // MoveChild edits this copy in place; "before" is kept untouched for the comparisons.
            Children alone = before;
            const std::optional<std::vector<ChildEvent>> events = MoveChild(alone, query, key, value);
            // Each query sets one of the two limits, so the sum is that limit.
            const std::size_t limit = std::size_t(query.LimitToFirst + query.LimitToLast);
            const bool wasIn = std::ranges::find(before, key, &Children::value_type::first) != before.end();
            if (!events) {
                // Giving up is allowed only for a child of a full window. When it leaves or sorts
                // lower, a child outside the window may have to take its place, and the window
                // alone does not know that child.
                EXPECT_TRUE(wasIn && before.size() == limit) << node.Dump() << " " << key;
                EXPECT_EQ(alone, before);
                continue;
            }
            EXPECT_EQ(Keys(alone), Keys(whole)) << node.Dump() << " " << key << "=" << value.Dump();
            EXPECT_EQ(alone, whole);
            // The events have to agree in order too, as if both whole windows had been compared.
            EXPECT_EQ(heard(*events), heard(Differences(before, whole)))
                << node.Dump() << " " << key << "=" << value.Dump();
        }
}

TEST(RealtimeQueryTest, TravelsAsARecord)
{
    const RealtimeQuery query{.OrderBy = "groupName", .StartAt = Json("A"), .LimitToFirst = 50};
    EXPECT_EQ(*FromJson<RealtimeQuery>(ToJson(query)), query);
    // Absent fields take their defaults, so an empty record is the query without conditions.
    EXPECT_EQ(*FromJson<RealtimeQuery>("{}"), RealtimeQuery{});
}

TEST(RealtimeQueryTest, TheTreesRequestsAndEventsTravelAsRecords)
{
    RealtimeViewChange change{.ListenerId = 7, .Removed = {"c"}};
    // "b" is put in before "a" to show that Put keeps the order of insertion. Sorting the keys
    // would lose the order of a window ordered by value.
    change.Put["b"] = Json(2);
    change.Put["a"] = Json(1);
    EXPECT_EQ(ToJson(change),
              R"({"ListenerId":7,"Whole":false,"Put":{"b":2,"a":1},"Removed":["c"],"Error":"","More":false})");
    EXPECT_EQ(ToJson(*FromJson<RealtimeViewChange>(ToJson(change))), ToJson(change));
    // The keys of Children may be paths of several steps. The null has to survive reading, since
    // it means removal; dropped, the child would silently stay.
    const auto update = FromJson<RealtimeUpdate>(R"({"Path":"groups/G1","Children":{"leaderboard/u1":null,"n":3}})");
    ASSERT_TRUE(update);
    EXPECT_EQ(update->Children.size(), 2u);
    EXPECT_TRUE(update->Children.begin()->second.IsNull());
    EXPECT_EQ(std::string(Operation<RealtimeCompareAndSet>::Name), "RealtimeCompareAndSet");
    EXPECT_EQ(Operation<RealtimeListen>::effect, Effect::Reads);
}

/// The server's view of a node and a client's copy of it, kept in step as the node changes.
struct Listener {
    // Without a query the listener follows the whole node.
    std::optional<RealtimeQuery> query;
    Json node;
    // Built from query, so it must be declared after it: members are initialised in the order of
    // declaration.
    View view{query};

    std::vector<std::string> Start() { return Heard(view.Apply(WholeView(1, query, node))); }
    std::vector<std::string> Write(std::string_view path, Json value)
    {
        // The old node is copied before the write, because the change is worked out by comparing
        // the two.
        const Json before = node;
        node = WithValueAt(node, At(path), std::move(value));
        const auto change = ChangeOfView(1, query, before, node);
        // The change goes through its JSON text and back, as it would on the wire, so a field lost
        // there shows up in these tests. A write that does not touch the window gives no change
        // and no events.
        return change ? Heard(view.Apply(*FromJson<RealtimeViewChange>(ToJson(*change)))) : std::vector<std::string>{};
    }
    // Marks come before the key: + added, ~ changed, - removed. As the message keys start with a
    // dash themselves, the removal of "-b" reads "--b".
    static std::vector<std::string> Heard(const std::vector<ChildEvent>& events)
    {
        std::vector<std::string> heard;
        for (const ChildEvent& event : events)
            heard.push_back(std::string(event.kind == ChildEvent::Kind::Added     ? "+"
                                        : event.kind == ChildEvent::Kind::Changed ? "~"
                                                                                  : "-") +
                            event.key);
        return heard;
    }
};

TEST(RealtimeViewTest, AClientsCopyFollowsTheServersWindow)
{
    Listener messages{.query = RealtimeQuery{.LimitToLast = 2},
                      .node = Parsed(R"({"-a":{"t":"x"},"-b":{"t":"y"},"-c":{"t":"z"}})")};
    EXPECT_EQ(messages.Start(), (std::vector<std::string>{"+-b", "+-c"}));
    EXPECT_EQ(messages.view.Value(), Parsed(R"({"-b":{"t":"y"},"-c":{"t":"z"}})"));
    // The window holds two, so the new "-d" pushes out the oldest, and the removal is heard first.
    EXPECT_EQ(messages.Write("-d", Parsed(R"({"t":"w"})")), (std::vector<std::string>{"--b", "+-d"}));
    EXPECT_EQ(messages.Write("-c/t", Json("edited")), (std::vector<std::string>{"~-c"}));
    // Removing one brings the one before it back into the window.
    EXPECT_EQ(messages.Write("-d", Json{}), (std::vector<std::string>{"--d", "+-b"}));
    // "-a" is outside the window, so the listener hears nothing of its edit.
    EXPECT_TRUE(messages.Write("-a/t", Json("unseen")).empty());
    EXPECT_EQ(messages.view.Value(), Parsed(R"({"-b":{"t":"y"},"-c":{"t":"edited"}})"));

    Listener board{.query = RealtimeQuery{.OrderBy = "$value", .LimitToFirst = 2}, .node = Parsed(R"({"G1":5})")};
    EXPECT_EQ(board.Start(), (std::vector<std::string>{"+G1"}));
    EXPECT_EQ(board.Write("G2", Json(3)), (std::vector<std::string>{"+G2"}));
    // G2 arrived later but holds 3 against 5, so the client has to place it by value and not at
    // the end.
    EXPECT_EQ(board.view.Entries().front().first, "G2");
}

TEST(RealtimeViewTest, AListenerOfANodeHearsItWholeAndItsChildrenOneByOne)
{
    Listener team{.node = Json{}};
    EXPECT_TRUE(team.Start().empty());
    EXPECT_TRUE(team.view.Value().IsNull()) << "an absent node is heard as null";
    EXPECT_EQ(team.Write("groupName", Json("Owls")), (std::vector<std::string>{"+groupName"}));
    EXPECT_EQ(team.Write("memberIds", Parsed(R"(["u1","u2"])")), (std::vector<std::string>{"+memberIds"}));
    // An edit deep in the array is reported for the direct child that holds it, not for the place
    // inside.
    EXPECT_EQ(team.Write("memberIds/1", Json("u3")), (std::vector<std::string>{"~memberIds"}));
    EXPECT_EQ(team.view.Value()["memberIds"], Parsed(R"(["u1","u3"])")) << "arrays read back as arrays";
    EXPECT_EQ(team.Write("groupName", Json{}), (std::vector<std::string>{"-groupName"}));
}

} // namespace
} // namespace quorvel::wire::realtime
