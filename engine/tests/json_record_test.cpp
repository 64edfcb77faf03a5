// Field serialisation to JSON: stored forms, partial and wrong-typed reads, malformed text, exact
// numbers, notices, components, references through a context, and field-wise copies.

#include "engine/reflect/json_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// The numbers have a gap on purpose: Angry is the second name but has the value 2, so code that
// mixed up position and value would fail.
enum class Mood { Calm = 0, Angry = 2 };

struct BaseRecord {
    int id = 0;
    std::string label;
};

// Adds fields to a registered base, so writing and reading must cover the inherited id and label
// as well as its own three.
struct DerivedRecord : BaseRecord {
    Mood mood = Mood::Calm;
    float speed = 0.0f;
    std::vector<int> items;
};

// One field for each number width that can lose precision or range on its way through JSON text.
struct Numbers {
    float single = 0.0f;
    double twice = 0.0;
    std::int64_t big = 0;
    std::uint32_t mask = 0;
};

// Gathers engine value types and the container shapes a field can have: fixed array, list of bool,
// list of lists, and list of records.
struct Shapes {
    Vector3 position;
    Quaternion rotation;
    Color tint;
    Color32 tint32;
    Rect area;
    Bounds box;
    AnimationCurve curve;
    std::array<float, 3> weights{};
    // std::vector<bool> packs its elements and gives no bool&, so field code cannot treat it like
    // the other lists.
    std::vector<bool> flags;
    std::vector<std::vector<int>> grid;
    std::vector<BaseRecord> entries;
};

// Stores its pairs as two private lists, as the game's dictionaries do; the file name is not stored.
class Inventory {
  public:
    // Pushes to both lists together, so index i in each belongs to the same pair.
    void Add(std::string key, int value) {
        _keys.push_back(std::move(key));
        _values.push_back(value);
    }
    const std::vector<std::string>& keys() const { return _keys; }
    const std::vector<int>& values() const { return _values; }
    std::string _fileName = "inventory.json";

    // A static member because the pointers to _keys and _values can be formed only where the
    // private members are accessible.
    static void RegisterType() {
        TypeRegistry::Register<Inventory>("Inventory", "game")
            .Field("_keys", &Inventory::_keys, FieldFlags::Private)
            .Field("_values", &Inventory::_values, FieldFlags::Private);
    }

  private:
    std::vector<std::string> _keys;
    std::vector<int> _values;
};

// Call log shared by Leaf and Branch. SetUp clears it, and a test that checks storing and then
// loading must clear it again in between.
std::vector<std::string> g_notices;

// Puts its tag into each notice, so the log shows which instance was called and, on loading, that
// the tag had already been read.
struct Leaf : ISerializationCallbackReceiver {
    std::string tag;
    void OnBeforeSerialize() override { g_notices.push_back("store " + tag); }
    void OnAfterDeserialize() override { g_notices.push_back("load " + tag); }
};

// Holds a Leaf directly and more in a list, so the order of notices can be checked for both kinds
// of nesting.
struct Branch : ISerializationCallbackReceiver {
    Leaf leaf;
    std::vector<Leaf> leaves;
    void OnBeforeSerialize() override { g_notices.push_back("store branch"); }
    void OnAfterDeserialize() override { g_notices.push_back("load branch"); }
};

// The optional keeps "no description" apart from a description that is set; the write options
// decide how the first is stored.
struct StepEvent {
    int stepNumber = 0;
    std::optional<std::string> stepDesc;
};

// A component with plain fields and object references. The references need a resolver or writer
// from the caller, the plain fields do not.
class Door : public Behaviour {
  public:
    float openAngle = 0.0f;
    Mood mood = Mood::Calm;
    Ref<Transform> hinge;
    std::vector<Ref<Door>> linked;
};

class JsonRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The registry is process-wide, so it is emptied before registering and again in TearDown.
        // Only the test's own types are registered here; engine types such as Vector3 and
        // Transform are used without it.
        TypeRegistry::Reset();
        g_notices.clear();
        // Supplies the names that are written for the values and accepted on reading; a name
        // outside this list is a read problem.
        TypeRegistry::RegisterEnum<Mood>("Mood", "game", {{"Calm", 0}, {"Angry", 2}});
        TypeRegistry::Register<BaseRecord>("BaseRecord", "game")
            .Field("id", &BaseRecord::id)
            .Field("label", &BaseRecord::label);
        // Base<BaseRecord>() brings in the inherited fields. The order of the Field calls is the
        // order of members in the written text, which the tests compare literally.
        TypeRegistry::Register<DerivedRecord>("DerivedRecord", "game")
            .Base<BaseRecord>()
            .Field("mood", &DerivedRecord::mood)
            .Field("speed", &DerivedRecord::speed)
            .Field("items", &DerivedRecord::items);
        TypeRegistry::Register<Numbers>("Numbers", "game")
            .Field("single", &Numbers::single)
            .Field("twice", &Numbers::twice)
            .Field("big", &Numbers::big)
            .Field("mask", &Numbers::mask);
        TypeRegistry::Register<Shapes>("Shapes", "game")
            .Field("position", &Shapes::position)
            .Field("rotation", &Shapes::rotation)
            .Field("tint", &Shapes::tint)
            .Field("tint32", &Shapes::tint32)
            .Field("area", &Shapes::area)
            .Field("box", &Shapes::box)
            .Field("curve", &Shapes::curve)
            .Field("weights", &Shapes::weights)
            .Field("flags", &Shapes::flags)
            .Field("grid", &Shapes::grid)
            .Field("entries", &Shapes::entries);
        Inventory::RegisterType();
        TypeRegistry::Register<Leaf>("Leaf", "game").Field("tag", &Leaf::tag);
        TypeRegistry::Register<Branch>("Branch", "game")
            .Field("leaf", &Branch::leaf)
            .Field("leaves", &Branch::leaves);
        TypeRegistry::Register<StepEvent>("StepEvent", "game")
            .Field("stepNumber", &StepEvent::stepNumber)
            .Field("stepDesc", &StepEvent::stepDesc);
        TypeRegistry::Register<Door>("Door", "game")
            .Base<Behaviour>()
            .Field("openAngle", &Door::openAngle)
            .Field("mood", &Door::mood)
            .Field("hinge", &Door::hinge)
            .Field("linked", &Door::linked);
    }
    void TearDown() override { TypeRegistry::Reset(); }

    // No field has its default value, so a field that was wrongly reset during a read shows up as
    // a difference.
    static DerivedRecord Sample() {
        DerivedRecord r;
        r.id = 3;
        r.label = "door";
        r.mood = Mood::Angry;
        r.speed = 0.1f;
        r.items = {1, 2};
        return r;
    }

    testkit::TestWorld world;
};

TEST_F(JsonRecordTest, DerivedRecordIsWrittenBaseFirstWithEnumNames) {
    EXPECT_EQ(ToJson(Sample()), R"({"id":3,"label":"door","mood":"Angry","speed":0.1,"items":[1,2]})");
    EXPECT_EQ(ToJson(Sample(), JsonWriteOptions{.pretty = true}),
              "{\n    \"id\": 3,\n    \"label\": \"door\",\n    \"mood\": \"Angry\",\n    \"speed\": 0.1,\n"
              "    \"items\": [\n        1,\n        2\n    ]\n}");
    // Scene files hold enumerations as numbers; both forms read back.
    EXPECT_EQ(ToJson(Sample(), JsonWriteOptions{.enumsAsNames = false}),
              R"({"id":3,"label":"door","mood":2,"speed":0.1,"items":[1,2]})");
    DerivedRecord read;
    const TypeInfo& type = *TypeRegistry::FindFor<DerivedRecord>();
    // Reads from an already parsed value and a type description, the route without text parsing;
    // the number 2 must give Angry although names are the default when writing.
    ASSERT_TRUE(ReadFields(&read, type, nlohmann::json::parse(R"({"mood":2})")));
    EXPECT_EQ(read.mood, Mood::Angry);
    ASSERT_TRUE(FromJson(read, R"({"mood":"Calm"})"));
    EXPECT_EQ(read.mood, Mood::Calm);
}

TEST_F(JsonRecordTest, PrivateStoredFieldsAreWrittenAndOthersNot) {
    Inventory inventory;
    inventory.Add("a", 1);
    inventory.Add("b", 2);
    EXPECT_EQ(ToJson(inventory), R"({"_keys":["a","b"],"_values":[1,2]})");
    // The Private flag records the access level and does not keep the field out of the text, as
    // the line above shows.
    EXPECT_TRUE(HasFlag(TypeRegistry::FindFor<Inventory>()->FindField("_keys")->flags, FieldFlags::Private));

    Inventory copy;
    // _fileName is present in the text but was never registered, so it is passed over and the
    // member keeps its initial value.
    ASSERT_TRUE(FromJson(copy, R"({"_keys":["x"],"_values":[9],"_fileName":"other.json"})"));
    EXPECT_EQ(copy.keys(), std::vector<std::string>{"x"});
    EXPECT_EQ(copy.values(), std::vector<int>{9});
    EXPECT_EQ(copy._fileName, "inventory.json");
}

TEST_F(JsonRecordTest, PartialReadOverwritesOnlyItsMembers) {
    DerivedRecord record = Sample();
    // An unknown member is skipped together with everything nested in it and is not counted as a
    // problem. The whole number 2 is accepted for a float field.
    const JsonReadResult result = FromJson(record, R"({"label":"gate","unknown":{"deep":[1]},"speed":2})");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.problems, 0);
    EXPECT_EQ(record.id, 3);
    EXPECT_EQ(record.label, "gate");
    EXPECT_EQ(record.mood, Mood::Angry);
    EXPECT_EQ(record.speed, 2.0f);
    EXPECT_EQ(record.items, (std::vector<int>{1, 2}));

    // Nested records too: only the members present change.
    Shapes shapes;
    shapes.position = {1, 2, 3};
    // The read goes into the existing position rather than a fresh one; otherwise x and z would
    // return to their defaults instead of staying 1 and 3.
    ASSERT_TRUE(FromJson(shapes, R"({"position":{"y":5}})"));
    EXPECT_EQ(shapes.position.x, 1.0f);
    EXPECT_EQ(shapes.position.y, 5.0f);
    EXPECT_EQ(shapes.position.z, 3.0f);
}

TEST_F(JsonRecordTest, WrongTypedMembersStayUnchangedWithOneWarningEach) {
    // Text for an int, a fraction that must not be cut to 1, 2^32 which does not fit an int, an
    // unknown enum name, an object for a list, and null for a float. Each text also has a good
    // label after the bad member, to show that reading goes on.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"id":"seven","label":"ok"})", "id"},       {R"({"id":1.5,"label":"ok"})", "id"},
        {R"({"id":4294967296,"label":"ok"})", "id"},    {R"({"mood":"Sleepy","label":"ok"})", "mood"},
        {R"({"items":{"0":1},"label":"ok"})", "items"}, {R"({"speed":null,"label":"ok"})", "speed"},
    };
    for (const auto& c : cases) {
        world.log().Clear();
        DerivedRecord record = Sample();
        const JsonReadResult result = FromJson(record, c.text);
        // A bad member does not fail the read: the result stays true and the damage is visible
        // only in problems, so a caller that cares must check both.
        ASSERT_TRUE(result) << c.text;
        EXPECT_EQ(result.problems, 1) << c.text;
        EXPECT_EQ(record.label, "ok") << c.text;
        // Comparing the whole record shows that the bad member kept its old value and that no
        // other field was touched.
        EXPECT_EQ(ToJson(record), R"({"id":3,"label":"ok","mood":"Angry","speed":0.1,"items":[1,2]})")
            << c.text;
        ASSERT_EQ(world.log().Count(LogLevel::Warning), 1) << c.text;
        // The warning names the type being read, not the one that declares the field: id belongs
        // to BaseRecord but is reported as DerivedRecord.id.
        EXPECT_TRUE(world.log().Contains(std::string("DerivedRecord.") + c.field)) << c.text;
    }
}

TEST_F(JsonRecordTest, MalformedTextIsAFailureAndChangesNothing) {
    world.log().ExpectError("cannot read DerivedRecord");
    // Two of these, the array and the quoted text, are valid JSON but not objects, and a record
    // needs an object. The trailing comma is refused here, although the lenient tree reader
    // accepts one.
    const char* texts[] = {"", R"({"id":)", R"({"id":1}})", "[1,2]", "nul", R"({"id":1,})", "\"text\""};
    for (const char* text : texts) {
        DerivedRecord record = Sample();
        const JsonReadResult result = FromJson(record, text);
        EXPECT_FALSE(result) << text;
        EXPECT_FALSE(result.error.empty()) << text;
        // In the third text a complete object with id 1 comes before the extra brace. The id stays
        // 3, so the text is checked to its end before any field is set.
        EXPECT_EQ(record.id, 3) << text;
    }
    // The log is not cleared inside the loop, so this is the total: one error for each of the
    // seven texts.
    EXPECT_EQ(world.log().Count(LogLevel::Error, "cannot read DerivedRecord"), 7);
}

TEST_F(JsonRecordTest, FloatsAreWrittenAsTheirShortestText) {
    // The shortest text that reads back as the same float. Widened to double, 0.1f would print as
    // 0.10000000149011612. Whole numbers keep ".0", so 5.0f does not turn into an integer in the
    // file.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {5.0f, "5.0"},
        {1.0f / 3.0f, "0.33333334"},
        {-2.5f, "-2.5"},
        {16777216.0f, "16777216.0"},
        {0.016666668f, "0.016666668"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-7f, "1e-07"},
    };
    for (const auto& c : cases) {
        Numbers n;
        n.single = c.value;
        const std::string text = ToJson(n);
        EXPECT_EQ(text, std::string(R"({"single":)") + c.text + R"(,"twice":0.0,"big":0,"mask":0})");
        Numbers back;
        ASSERT_TRUE(FromJson(back, text));
        // Exact comparison is intended: the text must give back the same float, not a near one.
        EXPECT_EQ(back.single, c.value) << c.text;
    }
}

TEST_F(JsonRecordTest, DoublesAndInt64RoundTripExactly) {
    // 64-bit integers must not pass through double on the way: 9007199254740993 would come back as
    // 9007199254740992.
    const std::int64_t bigs[] = {std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min(),
                                 9007199254740993};  // 2^53 + 1: no double holds it
    for (std::int64_t big : bigs) {
        Numbers n;
        n.big = big;
        n.twice = 1.0 / 3.0;
        // The largest 32-bit unsigned value, 2^32 - 1; handled as a signed 32-bit number it would
        // turn into -1.
        n.mask = 4294967295u;
        Numbers back;
        ASSERT_TRUE(FromJson(back, ToJson(n)));
        EXPECT_EQ(back.big, big);
        EXPECT_EQ(back.twice, 1.0 / 3.0);
        EXPECT_EQ(back.mask, 4294967295u);
    }
    Numbers n;
    // As a double, 0.1 also gets its shortest text; the float and double fields each need their
    // own precision.
    n.twice = 0.1;
    EXPECT_EQ(ToJson(n), R"({"single":0.0,"twice":0.1,"big":0,"mask":0})");
}

TEST_F(JsonRecordTest, MathsCurvesAndListsRoundTrip) {
    Shapes s;
    s.position = {1, 2, 3};
    s.rotation = {0, 0.70710677f, 0, 0.70710677f};
    s.tint = {1, 0.5f, 0.25f, 1};
    s.tint32 = {255, 128, 0, 7};
    s.area = {1, 2, 30, 40};
    s.box.center = {1, 1, 1};
    s.box.extents = {0.5f, 2, 3};
    s.curve = AnimationCurve({Keyframe(0, 0, 0, 1), Keyframe(1, 2, 1, 0)});
    s.weights = {0.25f, 0.5f, 0.25f};
    s.flags = {true, false, true};
    // The empty inner list must survive as an element of its own, or {2, 3} would move from index
    // 2 to 1.
    s.grid = {{1}, {}, {2, 3}};
    s.entries = {BaseRecord{1, "a"}, BaseRecord{2, "b"}};

    const std::string text = ToJson(s);
    // Fragments are searched for instead of comparing the whole long text; they fix the member
    // names and the nesting that stored files depend on.
    EXPECT_NE(text.find(R"("position":{"x":1.0,"y":2.0,"z":3.0})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("tint32":{"r":255,"g":128,"b":0,"a":7})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("box":{"center":{"x":1.0,"y":1.0,"z":1.0},"extents")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("curve":{"keys":[{"time":0.0,"value":0.0,"inTangent":0.0,"outTangent":1.0})"),
              std::string::npos)
        << text;

    Shapes back;
    // The target starts with lists of other lengths, one flag against three and three entries
    // against two, so leftovers or missing growth would show.
    back.flags = {false};
    back.entries = {BaseRecord{9, "stale"}, BaseRecord{8, "stale"}, BaseRecord{7, "stale"}};
    const JsonReadResult result = FromJson(back, text);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.problems, 0);
    // Writing again and comparing texts checks every registered field at once without needing
    // equality operators on these types.
    EXPECT_EQ(ToJson(back), text);
    ASSERT_EQ(back.entries.size(), 2u);  // a list present replaces the old one whole
    EXPECT_EQ(back.entries[1].label, "b");
}

TEST_F(JsonRecordTest, NoticesRunInnermostFirst) {
    Branch branch;
    branch.leaf.tag = "leaf";
    branch.leaves.resize(2);
    branch.leaves[0].tag = "first";
    branch.leaves[1].tag = "second";
    const std::string text = ToJson(branch);
    // The inner record and the list elements come first, in field and list order, and their owner
    // last. This holds for storing as well as for loading.
    EXPECT_EQ(g_notices,
              (std::vector<std::string>{"store leaf", "store first", "store second", "store branch"}));

    // Writing has already filled the log, so it is emptied to leave the load notices alone in the
    // next comparison.
    g_notices.clear();
    Branch back;
    ASSERT_TRUE(FromJson(back, text));
    // The tags are already in the load notices, so each record's fields are filled before its
    // notice runs.
    EXPECT_EQ(g_notices, (std::vector<std::string>{"load leaf", "load first", "load second", "load branch"}));
}

TEST_F(JsonRecordTest, TelemetryFlavourLeavesAbsentValuesOut) {
    StepEvent event;
    event.stepNumber = 2;
    // The telemetry options drop an optional without a value; with the default options the same
    // member is written as null.
    EXPECT_EQ(ToJson(event, TelemetryJsonOptions()), R"({"stepNumber":2})");
    EXPECT_EQ(ToJson(event), R"({"stepNumber":2,"stepDesc":null})");
    event.stepDesc = "";
    EXPECT_EQ(ToJson(event, TelemetryJsonOptions()), R"({"stepNumber":2,"stepDesc":""})");

    StepEvent back;
    ASSERT_TRUE(FromJson(back, R"({"stepDesc":"intro"})"));
    EXPECT_EQ(back.stepDesc, "intro");
    // Null is a proper value for an optional and clears the text read just before. For a plain
    // float field null counts as a problem and changes nothing.
    ASSERT_TRUE(FromJson(back, R"({"stepDesc":null})"));
    EXPECT_FALSE(back.stepDesc.has_value());
}

TEST_F(JsonRecordTest, ComponentIsReadOverAnotherOfTheSameType) {
    Door* first = world.Spawn<Door>("first");
    first->openAngle = 90.0f;
    first->mood = Mood::Angry;
    // Left at its defaults, 0 and Calm, so both values checked at the end must have come from the
    // text.
    Door* second = world.Spawn<Door>("second");
    const std::string text = ToJson(*first);
    // Reference fields are left out without a context.
    EXPECT_EQ(text, R"({"openAngle":90.0,"mood":"Angry"})");
    // Fills an existing component in place; no object is created. The text has no hinge or linked,
    // so those members are not part of this read.
    ASSERT_TRUE(FromJson(*second, text));
    EXPECT_EQ(second->openAngle, 90.0f);
    EXPECT_EQ(second->mood, Mood::Angry);
}

// A file-local id table, as the scene loader keeps one.
class IdTable : public IRefResolver, public IRefWriter {
  public:
    // Plain pointers that the table does not own; the objects must outlive it.
    std::map<std::int64_t, Object*> objects;
    // An unknown id gives null, which the reader reports as a dangling reference.
    Object* ResolveLocal(std::int64_t id, const TypeInfo*) override {
        const auto it = objects.find(id);
        return it != objects.end() ? it->second : nullptr;
    }
    Object* ResolveAsset(std::string_view, const TypeInfo*) override { return nullptr; }
    Json WriteRef(const Object& target, const TypeInfo*) override {
        // Searches by address because the map is keyed by id. An object outside the table is
        // written as null.
        for (const auto& [id, object] : objects)
            if (object == &target) return Json{{"ref", id}};
        return nullptr;
    }
};

TEST_F(JsonRecordTest, ReferencesGoThroughTheFilesIdTable) {
    Door* door = world.Spawn<Door>("door");
    Door* other = world.Spawn<Door>("other");
    IdTable table;
    table.objects = {{1, door->transform()}, {2, other}};
    door->hinge = door->transform();
    // The null entry must be kept as null in the text, so that the list has the same length and
    // positions after reading.
    door->linked = {other, nullptr};

    const std::string text = ToJson(*door, JsonWriteOptions{.refs = &table});
    EXPECT_EQ(text, R"({"openAngle":0.0,"mood":"Calm","hinge":{"ref":1},"linked":[{"ref":2},null]})");

    Door* copy = world.Spawn<Door>("copy");
    ASSERT_TRUE(FromJson(*copy, text, JsonReadOptions{.refs = &table}));
    // Ids lead back to the objects in the table, so the copy's hinge is the first door's transform
    // and not its own. Moving references to copies is the task of CopyFields with a remap.
    EXPECT_EQ(copy->hinge.Get(), door->transform());
    ASSERT_EQ(copy->linked.size(), 2u);
    EXPECT_EQ(copy->linked[0].Get(), other);
    EXPECT_EQ(copy->linked[1].Get(), nullptr);
}

TEST_F(JsonRecordTest, DanglingAndWrongKindReferencesAreReportedWithTheCallersContext) {
    Door* door = world.Spawn<Door>("door");
    IdTable table;
    // Id 2 exists but is a Door, while hinge wants a Transform; id 9 does not exist. One text thus
    // gives both kinds of failure.
    table.objects = {{2, door}};
    std::vector<std::string> lines;
    JsonReadOptions options;
    options.refs = &table;
    options.context = "level1.json, door: ";
    // Receives each problem line with its level. A bad reference arrives as an error, whereas a
    // wrong-typed plain member gives a warning.
    options.report = [&](LogLevel level, const std::string& line) {
        EXPECT_EQ(level, LogLevel::Error);
        lines.push_back(line);
    };
    const JsonReadResult result =
        FromJson(*door, R"({"hinge":{"ref":2},"linked":[{"ref":9}],"openAngle":5})", options);
    // As with wrong-typed members, bad references are counted in problems and do not make the read
    // fail.
    ASSERT_TRUE(result);
    EXPECT_EQ(result.problems, 2);
    ASSERT_EQ(lines.size(), 2u);
    // rfind with start 0 that returns 0 means "begins with", so the caller's context must come
    // first, with nothing before it.
    EXPECT_EQ(lines[0].rfind("level1.json, door: field 'Door.hinge'", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("is 'door' (Door), not a engine.Transform"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("dangling reference {\"ref\": 9}"), std::string::npos) << lines[1];
    // openAngle comes after both bad references in the text, so the read continued past them.
    EXPECT_EQ(door->openAngle, 5.0f);
    EXPECT_EQ(door->hinge.Get(), nullptr);
}

TEST_F(JsonRecordTest, CopyFieldsRemapsReferencesToTheCopies) {
    Door* source = world.Spawn<Door>("source");
    Door* partner = world.Spawn<Door>("partner");
    source->openAngle = 45.0f;
    source->hinge = source->transform();
    source->linked = {partner, source};
    Door* clone = world.Spawn<Door>("clone");

    // Inside the copied tree references move to the copies; outside ones stay.
    const RefRemap remap = [&](Object* object) -> Object* {
        // Source and its transform are mapped to their counterparts on the clone. Partner matches
        // neither test and is returned as it is, so the clone keeps pointing at the original
        // partner.
        if (object == source) return clone;
        if (object == source->transform()) return clone->transform();
        return object;
    };
    CopyFields(*TypeRegistry::FindFor<Door>(), source, clone, remap);
    EXPECT_EQ(clone->openAngle, 45.0f);
    EXPECT_EQ(clone->hinge.Get(), clone->transform());
    ASSERT_EQ(clone->linked.size(), 2u);
    EXPECT_EQ(clone->linked[0].Get(), partner);
    // The list entry that pointed at source itself now points at the clone, so references inside a
    // list are remapped too.
    EXPECT_EQ(clone->linked[1].Get(), clone);

    Branch branch;
    branch.leaves.resize(1);
    Branch copied;
    // Works on plain records as well, and without a remap when there are no references to move.
    CopyFields(*TypeRegistry::FindFor<Branch>(), &branch, &copied);
    EXPECT_EQ(copied.leaves.size(), 1u);
    // The copy gives load notices and no store notices: one for leaf, one for the single list
    // element, both with an untouched tag, then one for the branch.
    EXPECT_EQ(g_notices, (std::vector<std::string>{"load ", "load ", "load branch"}));
}

TEST_F(JsonRecordTest, UnregisteredTypesGiveAnEmptyObjectAndAnErrorLine) {
    world.log().ExpectError("is not registered");
    // A local type that is never registered. This still compiles, because the type is looked up at
    // run time and its absence is reported there.
    struct Stranger {
        int x = 1;
    };
    EXPECT_EQ(ToJson(Stranger{}), "{}");
    Stranger s;
    // The text is valid, so the failure comes from the missing registration alone, and x keeps its
    // 1.
    EXPECT_FALSE(FromJson(s, R"({"x":2})"));
    EXPECT_EQ(s.x, 1);
}

}  // namespace
