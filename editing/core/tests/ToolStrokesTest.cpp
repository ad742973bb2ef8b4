#include "editing/core/ToolStrokes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace orv::editing {
namespace {

// A tool that writes down what it is told, and whose strokes end with a step when it acted.
class RecordingTool : public Tool {
public:
    RecordingTool(ToolMode mode, std::vector<std::string>& log) : mode_(mode), log_(log) {}
    ToolMode Mode() const override { return mode_; }
    void BeginStroke(ToolOperation op) override { log_.push_back(std::string("begin ") + StrokeLabel(op)); }
    void Apply(const ToolStep& step) override {
        log_.push_back(std::string("apply ") + (IsTerrainOperation(step.operation) ? StrokeLabel(step.operation) : "-"));
        acted_ = acted_ || IsTerrainOperation(step.operation);
    }
    std::unique_ptr<Command> EndStroke() override {
        log_.push_back("end");
        if (!std::exchange(acted_, false)) return nullptr;
        return std::make_unique<Step>();
    }

private:
    struct Step : Command {
        void Undo(WorldDocument&) override {}
        void Redo(WorldDocument&) override {}
        std::size_t MemoryBytes() const override { return 0; }
        std::string Label() const override { return "step"; }
    };
    ToolMode mode_;
    std::vector<std::string>& log_;
    bool acted_ = false;
};

class ToolStrokesTest : public testing::Test {
protected:
    // One call of the frame; ground: whether the pointer finds it.
    void Call(Tool& tool, HeldAction action, bool ground = true) {
        const ToolOperation op = strokes.Hold(tool, action);
        if (ground) strokes.Apply(tool, ToolStep{{}, {}, action, false, op});
    }
    void Frame(Tool& tool, HeldAction action, bool ground = true) {
        strokes.BeginFrame();
        Call(tool, action, ground);
        strokes.EndFrame();
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    ToolStrokes strokes{[this](ToolOperation op, std::unique_ptr<Command> command) {
        log.push_back(std::string("ended ") + StrokeLabel(op) + (command ? " with a step" : " unchanged"));
    }};
    RecordingTool raiseLower{ToolMode::RaiseLowerMode, log};
    RecordingTool smooth{ToolMode::SmoothMode, log};
    RecordingTool select{ToolMode::SelectMode, log};
};

TEST_F(ToolStrokesTest, AHeldActionIsOneStrokeUntilLetGo) {
    Frame(raiseLower, HeldAction::None);
    EXPECT_EQ(Take(), (std::vector<std::string>{"apply -"}));
    Frame(raiseLower, HeldAction::First);
    Frame(raiseLower, HeldAction::First, false);  // off the ground: the stroke goes on
    Frame(raiseLower, HeldAction::First);
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin raise", "apply raise", "apply raise"}));
    Frame(raiseLower, HeldAction::None);
    EXPECT_EQ(Take(), (std::vector<std::string>{"apply -", "end", "ended raise with a step"}));
}

TEST_F(ToolStrokesTest, AnotherActionOrToolEndsTheStrokeBeforeItActs) {
    Frame(raiseLower, HeldAction::First);
    Frame(raiseLower, HeldAction::Second);
    Frame(smooth, HeldAction::First);
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin raise", "apply raise", "end", "ended raise with a step",
                                                "begin lower", "apply lower", "end", "ended lower with a step",
                                                "begin smooth", "apply smooth"}));
    // The second action does nothing with the smoothing tool: the stroke ends with the frame.
    Frame(smooth, HeldAction::Second);
    EXPECT_EQ(Take(), (std::vector<std::string>{"apply -", "end", "ended smooth with a step"}));
}

TEST_F(ToolStrokesTest, AStrokeBeginsOnlyOnGroundAndEndsUnchangedWithoutIt) {
    Frame(raiseLower, HeldAction::First, false);
    EXPECT_TRUE(Take().empty()) << "no stroke without ground";
    Frame(raiseLower, HeldAction::First);
    strokes.EndStroke();  // asked for: tool change, save
    strokes.EndStroke();
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin raise", "apply raise", "end", "ended raise with a step"}));
    // Held on after the forced end: a new stroke on the next frame with ground.
    Frame(raiseLower, HeldAction::First);
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin raise", "apply raise"}));
}

TEST_F(ToolStrokesTest, ObjectToolsActEveryFrameAndNeverStroke) {
    for (HeldAction action : {HeldAction::None, HeldAction::First, HeldAction::Second}) Frame(select, action);
    EXPECT_EQ(Take(), (std::vector<std::string>{"apply -", "apply -", "apply -"}));
    // A call of an object tool in the frame of a held stroke leaves the stroke running.
    strokes.BeginFrame();
    Call(raiseLower, HeldAction::First);
    Call(select, HeldAction::First);
    strokes.EndFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin raise", "apply raise", "apply -"}));
}

}  // namespace
}  // namespace orv::editing
