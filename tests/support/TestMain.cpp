// The main of every test program. A test that is skipped must say why: ctest shows any
// "[  SKIPPED ]" as a skip, not a failure, so a suite whose SetUpTestSuite failed (gtest then
// skips its tests, with no reason) would pass unnoticed. Such skips are reported here as
// failures instead, without the words ctest takes for a skip, and fail the program.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

bool skippedWithAReason(const ::testing::TestResult& result) {
  for (int i = 0; i < result.total_part_count(); ++i) {
    const ::testing::TestPartResult& part = result.GetTestPartResult(i);
    if (part.skipped() && part.message() != nullptr && part.message()[0] != '\0') return true;
  }
  return false;
}

// Passes everything on to gtest's own printer, except skips without a reason.
class SkipsNeedAReason : public ::testing::TestEventListener {
 public:
  explicit SkipsNeedAReason(::testing::TestEventListener* printer) : printer_(printer) {}

  int unexplainedSkips() const { return static_cast<int>(unexplained_.size()); }

  void OnTestProgramStart(const ::testing::UnitTest& u) override { printer_->OnTestProgramStart(u); }
  void OnTestIterationStart(const ::testing::UnitTest& u, int i) override { printer_->OnTestIterationStart(u, i); }
  void OnEnvironmentsSetUpStart(const ::testing::UnitTest& u) override { printer_->OnEnvironmentsSetUpStart(u); }
  void OnEnvironmentsSetUpEnd(const ::testing::UnitTest& u) override { printer_->OnEnvironmentsSetUpEnd(u); }
  void OnTestSuiteStart(const ::testing::TestSuite& s) override { printer_->OnTestSuiteStart(s); }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
  void OnTestCaseStart(const ::testing::TestCase& s) override { printer_->OnTestCaseStart(s); }
#endif
  void OnTestStart(const ::testing::TestInfo& t) override { printer_->OnTestStart(t); }
  void OnTestPartResult(const ::testing::TestPartResult& r) override { printer_->OnTestPartResult(r); }
  void OnTestEnd(const ::testing::TestInfo& t) override {
    if (t.result()->Skipped() && !skippedWithAReason(*t.result())) {
      const std::string name = std::string(t.test_suite_name()) + "." + t.name();
      std::printf("[  FAILED  ] %s: skipped without a reason (did the suite's set-up fail?)\n", name.c_str());
      unexplained_.push_back(name);
      return;
    }
    printer_->OnTestEnd(t);
  }
  void OnTestSuiteEnd(const ::testing::TestSuite& s) override { printer_->OnTestSuiteEnd(s); }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
  void OnTestCaseEnd(const ::testing::TestCase& s) override { printer_->OnTestCaseEnd(s); }
#endif
  void OnEnvironmentsTearDownStart(const ::testing::UnitTest& u) override { printer_->OnEnvironmentsTearDownStart(u); }
  void OnEnvironmentsTearDownEnd(const ::testing::UnitTest& u) override { printer_->OnEnvironmentsTearDownEnd(u); }
  void OnTestIterationEnd(const ::testing::UnitTest& u, int i) override {
    // gtest's summary would list these as skipped again.
    if (unexplained_.empty()) return printer_->OnTestIterationEnd(u, i);
    std::printf("[==========] %d tests ran; %zu were skipped without a reason:\n", u.test_to_run_count(),
                unexplained_.size());
    for (const std::string& name : unexplained_) std::printf("[  FAILED  ] %s\n", name.c_str());
    std::fflush(stdout);
  }
  void OnTestProgramEnd(const ::testing::UnitTest& u) override { printer_->OnTestProgramEnd(u); }

 private:
  std::unique_ptr<::testing::TestEventListener> printer_;
  std::vector<std::string> unexplained_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  auto* gate = new SkipsNeedAReason(listeners.Release(listeners.default_result_printer()));
  listeners.Append(gate);  // owned by gtest from here on
  const int status = RUN_ALL_TESTS();
  return status != 0 || gate->unexplainedSkips() > 0 ? 1 : 0;
}
