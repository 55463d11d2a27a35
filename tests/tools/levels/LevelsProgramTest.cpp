#include "Boards.h"
#include "engine/canvas/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Resources.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "tools/editor/DropRule.h"
#include "tools/layout/GeneratedFile.h"
#include "tools/levels/LevelFolder.h"
#include "tools/levels/UIToolManager.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace quorvel {
namespace {

using namespace std::chrono_literals;

constexpr Vec2 WindowSize{540, 960};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A program of its own, with its output in a file; killed with the test when it still runs.
class Child {
public:
    /// With `display`, on that X display; `keepOpen` is a descriptor that the program inherits.
    Child(const std::vector<std::string>& arguments, std::filesystem::path output, const std::string& display = {},
          int keepOpen = -1)
        : output(std::move(output))
    {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable) {
            if (!std::string_view(*variable).starts_with("DISPLAY="))
                environment.emplace_back(*variable);
        }
        if (!display.empty())
            environment.push_back("DISPLAY=" + display);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        const int out = open(this->output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            if (keepOpen >= 0)
                fcntl(keepOpen, F_SETFD, 0);
            execvpe(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(out);
    }
    ~Child()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid; }
    std::string Output() const { return ReadFile(output); }

    /// Its exit status, once it ended by itself within the time; -1 for a signal.
    std::optional<int> Wait(std::chrono::milliseconds patience)
    {
        for (auto waited = 0ms; pid > 0; waited += 20ms) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (waited > patience)
                return std::nullopt;
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    /// SIGTERM, as a desktop ends a program, and its exit status.
    std::optional<int> Stop(std::chrono::milliseconds patience)
    {
        kill(pid, SIGTERM);
        return Wait(patience);
    }

private:
    std::filesystem::path output;
    pid_t pid = -1;
};

/// An X display of its own, with no window manager, for as long as it lives.
class Display {
public:
    explicit Display(const std::filesystem::path& folder)
    {
        // A server that dies starting on a busy machine is started again.
        for (int start = 0; start < 3 && name.empty(); ++start)
            Start(folder);
    }

private:
    void Start(const std::filesystem::path& folder)
    {
        server.reset();
        int pipe[2];
        ASSERT_EQ(pipe2(pipe, O_CLOEXEC), 0);
        // Without -noreset the server starts over when its last client leaves, and dies writing its number again.
        server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                                                "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                       folder / "xvfb.txt", "", pipe[1]);
        close(pipe[1]);
        pollfd ready{.fd = pipe[0], .events = POLLIN};
        char number[16] = {};
        // A signal the process takes meanwhile ends a wait early: wait again for what is left of it.
        int polled = -1;
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             polled < 0 && std::chrono::steady_clock::now() < until;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            polled = poll(&ready, 1, static_cast<int>(left.count()));
            if (polled < 0 && errno != EINTR)
                break;
        }
        if (polled == 1 && read(pipe[0], number, sizeof number - 1) > 0)
            name = ":" + std::to_string(std::atoi(number));
        close(pipe[0]);
        // Said to be ready once it has written its number; a client's first connection is what tells.
        for (int attempt = 0; !name.empty() && attempt < 50; ++attempt) {
            Child probe({"xdotool", "getdisplaygeometry"}, folder / "probe.txt", name);
            if (probe.Wait(std::chrono::seconds(10)) == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        name.clear();
    }

public:
    /// Empty when the server did not start or takes no clients.
    std::string name;

private:
    std::optional<Child> server;
};

bool HasProgram(const std::string& name)
{
    return std::system(fmt::format("command -v {} >/dev/null 2>&1", name).c_str()) == 0;
}

std::filesystem::path LevelsProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quorvel-levels";
}

/// Level 1's two words of the shipped list, apart: WHO in the first row and HOW in the third.
const Level Stored = Board({"WHO", "...", "HOW"}, {0, 0, 1});

/// `quorvel-levels DIR` as a designer runs it, in a real window, driven with the pointer through xdotool. The tool
/// itself, built here at the window's size with no window, says where each control and grid cell stands, and the game's
/// level reader reads what the program saved.
class LevelsProgramTest : public EngineTest {
protected:
    LevelsProgramTest()
    {
        options.screenSize = WindowSize;
        Restart();
    }
    ~LevelsProgramTest() override { Resources::UseOverlay({}); }

    static void WriteChapter(const std::filesystem::path& project)
    {
        Chapter chapter;
        chapter.ListLevelsInChapter.assign(100, {});
        chapter.ListLevelsInChapter[0] = Stored;
        std::filesystem::create_directories(project / "Resources/LevelsData/Test");
        ASSERT_TRUE(WriteGeneratedFile(project / "Resources/LevelsData/Test/chapter0.json", ToJson(chapter)));
    }

    /// In pixels from the window's top left.
    static std::pair<int, int> Pixel(Vec2 world)
    {
        const Vec2 screen = Camera::WorldToScreen(world);
        return {int(screen.x), int(WindowSize.y - screen.y)};
    }

    std::pair<int, int> Control(std::string_view name) const
    {
        const auto found = Find(Scene::Root(), name);
        EXPECT_TRUE(found) << name;
        return Pixel(found ? found->WorldRect().Center() : Vec2{});
    }

    std::pair<int, int> Cell(GridCell cell) const
    {
        return Pixel(screen->matrixBoxs->testBoxsValue[cell.x][cell.y]->Object().WorldRect().Center());
    }

    static Ref<SceneObject> Find(const SceneObject& parent, std::string_view name)
    {
        for (const auto& child : parent.Children()) {
            if (child->IsActive() && child->Name() == name)
                return child;
            if (auto below = Find(*child, name))
                return below;
        }
        return {};
    }

    /// Runs xdotool on the program's window, and waits for the program to take what it did.
    void Pointer(std::vector<std::string> steps)
    {
        std::vector<std::string> arguments{"xdotool"};
        arguments.insert(arguments.end(), steps.begin(), steps.end());
        Child xdotool(arguments, scratch.Path() / "xdotool.txt", display->name);
        ASSERT_EQ(xdotool.Wait(20s), 0) << xdotool.Output();
        std::this_thread::sleep_for(1500ms);
    }

    void Press(std::pair<int, int> at)
    {
        Pointer({"mousemove", "--window", window, std::to_string(at.first), std::to_string(at.second), "sleep", "0.3",
                 "mousedown", "1", "sleep", "0.2", "mouseup", "1"});
    }

    /// Presses, moves in small steps as a hand does, and lets go.
    void Drag(std::pair<int, int> from, std::pair<int, int> to)
    {
        std::vector<std::string> steps{"mousemove",
                                       "--window",
                                       window,
                                       std::to_string(from.first),
                                       std::to_string(from.second),
                                       "sleep",
                                       "0.3",
                                       "mousedown",
                                       "1",
                                       "sleep",
                                       "0.3"};
        for (int step = 1; step <= 8; ++step) {
            const int x = from.first + (to.first - from.first) * step / 8;
            const int y = from.second + (to.second - from.second) * step / 8;
            steps.insert(steps.end(),
                         {"mousemove", "--window", window, std::to_string(x), std::to_string(y), "sleep", "0.05"});
        }
        steps.insert(steps.end(), {"sleep", "0.3", "mouseup", "1"});
        Pointer(steps);
    }

    TempFolder scratch;
    TempFolder project;
    std::optional<Display> display;
    std::string window;
    Ref<LevelTool> tool;
    Ref<UIToolManager> screen;
};

TEST_F(LevelsProgramTest, ADraggedWordIsSavedForTheGameAndABrokenBoardIsRefusedWithItsReason)
{
    if (!HasProgram("Xvfb") || !HasProgram("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup --checks)";

    // The same chapter for the program and for the tool here, which rehearses each move.
    WriteChapter(project.Path());
    WriteChapter(folder.Path());
    ASSERT_TRUE(PrepareLevelFolder(folder.Path()));
    Resources::UseOverlay(folder.Path() / "Resources");
    BuildLevelToolScene(Scene::Root(), folder.Path());
    Step(3);
    tool = Scene::Root().Find("ToolLevelManager")->Get<LevelTool>();
    screen = Scene::Root().Find("LevelTool")->Get<UIToolManager>();

    display.emplace(scratch.Path());
    ASSERT_FALSE(display->name.empty()) << ReadFile(scratch.Path() / "xvfb.txt")
                                        << ReadFile(scratch.Path() / "probe.txt");
    // Built with the leak checker, the program would fail at its end on what the display's libraries keep for the
    // life of a process, which is theirs and not the program's.
    const std::filesystem::path libraries = scratch.Path() / "display-libraries.supp";
    std::ofstream(libraries) << "leak:libdbus-1.so\nleak:libSDL2-2.0.so\n";
    setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + libraries.string()).c_str(), 1);
    // Their modules are named without the symbols, which the program's output would otherwise ask after.
    const char* const sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string before = sanitizer ? sanitizer : "";
    setenv("ASAN_OPTIONS", (before.empty() ? "symbolize=0" : before + ":symbolize=0").c_str(), 1);
    Child program({LevelsProgram().string(), "--size", "540x960", project.Path().string()},
                  scratch.Path() / "levels.txt", display->name);
    unsetenv("LSAN_OPTIONS");
    if (before.empty())
        unsetenv("ASAN_OPTIONS");
    else
        setenv("ASAN_OPTIONS", before.c_str(), 1);
    {
        Child search({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(program.Pid())},
                     scratch.Path() / "window.txt", display->name);
        ASSERT_EQ(search.Wait(30s), 0) << "no window on " << display->name << ": " << search.Output()
                                       << program.Output() << ReadFile(scratch.Path() / "xvfb.txt");
        std::istringstream found(search.Output());
        found >> window;
    }
    // The chapter is read as the screen starts; its first frames follow.
    const auto log = project.Path() / ToolDataFolder / "quorvel.log";
    for (int waited = 0; ReadFile(log).find("Chapter 0: 100 boards") == std::string::npos && waited < 300; ++waited)
        std::this_thread::sleep_for(100ms);
    ASSERT_THAT(ReadFile(log), testing::HasSubstr("Chapter 0: 100 boards")) << program.Output();
    std::this_thread::sleep_for(1s);
    const auto chapterFile = project.Path() / "Resources/LevelsData/Test/chapter0.json";
    const std::string written = ReadFile(chapterFile);

    // The chapter's first board, opened from the overview.
    Press(Control("BtnShowDataLevels"));
    screen->ShowDataLevels();
    Step(3);
    Press(Control("Fix1"));
    screen->FixLevel(1);
    Step(3);
    ASSERT_EQ(tool->CheckReason(tool->manager.matrixBoxs, tool->manager.levelData.Words), std::nullopt);

    // HOW one column to the right, its last letter first.
    for (const int column : {12, 11, 10}) {
        const GridCell from{12, column};
        const GridCell to{12, column + 1};
        Drag(Cell(from), Cell(to));
        ASSERT_EQ(SetCurrentBoxSelected(tool->manager.matrixBoxs, from, to, false).outcome, DropOutcome::Moved);
    }
    Press(Control("BtnSaveLevel"));
    for (int waited = 0; ReadFile(chapterFile) == written && waited < 50; ++waited)
        std::this_thread::sleep_for(100ms);
    ASSERT_NE(ReadFile(chapterFile), written) << "nothing was saved: " << ReadFile(log);

    Resources::UseOverlay(project.Path() / "Resources");
    LoadData& reader = Scene::Root().AddChild<LoadData>("Reader");
    ASSERT_TRUE(reader.LoadDataChapterTest(0));
    ASSERT_EQ(reader.chapter.ListLevelsInChapter.size(), 100u);
    EXPECT_EQ(LettersOf(reader.chapter.ListLevelsInChapter[0]), (std::vector<std::string>{"WHO.", "....", ".HOW"}));
    // Word by word as the same moves leave it here.
    EXPECT_EQ(reader.chapter.ListLevelsInChapter[0], tool->manager.matrixBoxs.ToBoard());
    EXPECT_EQ(reader.chapter.ListLevelsInChapter[1], Level{});

    // The W of WHO pulled two rows under HOW: the board no longer checks, and the file stays as it was.
    const std::string saved = ReadFile(chapterFile);
    Drag(Cell({10, 10}), Cell({14, 10}));
    ASSERT_EQ(SetCurrentBoxSelected(tool->manager.matrixBoxs, {10, 10}, {14, 10}, false).outcome, DropOutcome::Moved);
    const auto reason = tool->CheckReason(tool->manager.matrixBoxs, tool->manager.levelData.Words);
    ASSERT_TRUE(reason);
    Press(Control("BtnSaveLevel"));
    EXPECT_THAT(ReadFile(log), testing::HasSubstr(fmt::format("Level tool: Level 1 was not saved: {}", *reason)));
    EXPECT_EQ(ReadFile(chapterFile), saved);

    EXPECT_EQ(program.Stop(10s), 0) << program.Output();
    EXPECT_EQ(program.Output(), "");
}

} // namespace
} // namespace quorvel
