/*
 * Exercises objects that find each other by name: libraries loaded at run time, events whose
 * scripts are extended or replaced, descendants registered with a script, functions called by
 * name, and posted events. Machine is the common subject; it owns a Part, publishes one function
 * and has one typed event. Registered names and loaded libraries outlive a single test, so class
 * names are chosen to be distinct.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "host_interface/objects/registry.h"
#include "platform/objects/library_loader.h"
#include "platform/objects/scheduler.h"
#include "tests/support/temporary_folder.h"

namespace rt {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct Part : Object {
    explicit Part(Object& owner) { set_owner(owner); }
    Event<> clicked{*this, "clicked"};
};

struct Machine : Object {
    // Makes the function callable by name through call(), in any letter case.
    Machine() { publish("of_double", &Machine::of_double); }
    using Object::invalidate;
    // Appends a copy of the text to itself and returns the length in GBK bytes: 卡 becomes 卡卡,
    // which gives 4.
    int of_double(Text& text) { return len(text += Text{text}).value(); }

    Part button{*this};
    Event<int(int)> ue_save{*this, "ue_save"};
    std::string log;
};

TEST(Libraries, MeetByNameAlone) {
    load_library("sample_ringer");
    // Loading the ringer succeeds without the bell, since the class is looked up only when f_ring
    // runs.
    EXPECT_THAT([] { call_function("f_ring", {2}); }, ThrowsMessage<Fault>(HasSubstr("N_Bell")));
    // Folders are tried in turn, so the one that does not exist is passed over.
    load_library("sample_bell", {"/nowhere", runtime_folder()});
    EXPECT_EQ(call_function("F_RING", {2}).text(), "rang 2");
}

TEST(Libraries, ThatCannotBeLoadedAreNamed) {
    const support::TemporaryFolder folder;
    std::ofstream{folder / "libbroken.so"} << "not a library";
    for (const char* name : {"broken", "missing"}) {
        EXPECT_THAT([&] { load_library(name, {folder.path()}); }, ThrowsMessage<Fault>(HasSubstr(name)));
    }
}

TEST(Events, ExtendOrReplaceTheAncestorsScript) {
    Machine machine;
    // The ancestor's 7 is lost below because the script added after it returns nothing, which
    // yields 0.
    machine.ue_save.extend([&](int mode) {
        if (mode < 0) throw Fault("refused");
        machine.log += "ancestor ";
        return 7;
    });
    machine.ue_save.extend([&] { machine.log += "descendant"; });
    EXPECT_THROW(machine.ue_save(-1), Fault);
    EXPECT_EQ(machine.log, "") << "a fault in the ancestor stops both";
    EXPECT_EQ(machine.trigger("Ue_Save").value().whole(), 0) << "the ancestor's result is dropped";
    EXPECT_EQ(machine.log, "ancestor descendant");

    // The ancestor's check for negative modes is gone as well, so -4 gives -8 instead of a fault.
    machine.ue_save.replace([](int mode) { return mode * 2; });
    EXPECT_EQ(machine.trigger("ue_save", {-4}).value().whole(), -8);
    EXPECT_TRUE(machine.trigger("ue_unknown").value().is_null());
}

TEST(Descendants, AreAnAncestorByNameThatTheirDesignHasScripted) {
    registry().add_class<Machine>("n_machine_for_descendants");
    registry().add_descendant("n_press", "n_machine_for_descendants", [](Object& machine) {
        machine.extend("ue_save",
                       [](Arguments& arguments) -> Any { return arguments[0].value().whole() + 1; });
        machine.extend("ue_open", [&machine](Arguments&) -> Any {
            dynamic_cast<Machine&>(machine).log += "opened";
            return {};
        });
    });
    const auto press = create<Machine>("n_press");
    EXPECT_EQ(press->class_name(), "n_press");
    EXPECT_EQ(press->trigger("ue_save", {4}).value().whole(), 5);
    press->trigger("ue_open");
    EXPECT_EQ(press->log, "opened") << "a name that the ancestor lacks becomes an event";
    // A direct call runs the event of Machine itself, which has no script and gives 0.
    EXPECT_EQ(press->ue_save(4), 0) << "only callers by name reach the descendant's script";
    EXPECT_EQ(registry().class_names<Machine>().size(), 2u);

    // Registering succeeds without the ancestor; creating the object is what fails.
    registry().add_descendant("n_orphan", "n_not_loaded", [](Object&) {});
    EXPECT_THAT([] { create("n_orphan"); }, ThrowsMessage<Fault>(HasSubstr("n_not_loaded")));
}

TEST(Functions, WriteTheirReferenceParametersBack) {
    Machine machine;
    // A named variable, so that the text written back can be read after the call.
    Arguments arguments{"卡"};
    EXPECT_EQ(machine.call("OF_DOUBLE", arguments).value().whole(), 4);
    EXPECT_EQ(arguments[0].text(), "卡卡");
    EXPECT_THROW(machine.call("of_unknown"), Fault);
}

TEST(Objects, OutliveTheirRunningScriptButNotAsReferences) {
    auto machine = std::make_shared<Machine>();
    const std::weak_ptr<Machine> memory = machine;
    const Ref<Part> button = machine->button;
    const Any passed = machine->button;
    // The handler gives up the last owner of the object it belongs to. The memory must last until
    // the handler returns, while references already read as empty.
    machine->button.clicked.extend([&] {
        machine->invalidate();
        machine.reset();
        EXPECT_FALSE(memory.expired());
        EXPECT_FALSE(button);
    });
    button->clicked();

    EXPECT_TRUE(memory.expired());
    EXPECT_EQ(passed.get_if<Part>(), nullptr);
    EXPECT_THROW(button->clicked(), Fault);
}

TEST(PostedEvents, RunInOrderPastFaultsAndSkipClosedObjects) {
    std::string log;
    set_fault_handler([&](const std::exception& fault) { log += fault.what(); });
    Machine machine, closed;
    for (Machine* each : {&machine, &closed}) {
        // The fault on 2 goes to the handler as "!" and does not stop 3. The 4 is skipped because
        // its object was invalidated before the queue ran.
        each->ue_save.extend([&](int n) { log += n == 2 ? throw Fault("!") : std::to_string(n); });
    }
    for (int n : {1, 2, 3}) machine.post("ue_save", {n});
    closed.post("ue_save", {4});
    closed.invalidate();
    EXPECT_EQ(log, "");

    run_posted_work();
    EXPECT_EQ(log, "1!3");
    // The handler refers to the local log, so it must be removed before the test ends.
    set_fault_handler({});
}

}  // namespace
}  // namespace rt
