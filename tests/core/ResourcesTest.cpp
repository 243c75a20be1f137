// Opening links: only web addresses reach the browser, and nothing passes through a shell.

#include <gtest/gtest.h>

#include "Host/Core/Log.h"
#include "Host/Core/Resources.h"

namespace {

TEST(Resources, OnlyWebAddressesAreOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/bogie-drift", true},
      {"HTTP://example.org", true},
      {"http://example.org/a?b=c&d=e", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"https://-x.org", false},
      {"example.org", false},
      {"", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(host::IsWebUrl(url), ok) << url;

  host::Log log;
  log.SetEcho(false);
  // A refused address is used so that the test does not start a browser. The refusal returns false
  // and leaves one log line quoting the address.
  EXPECT_FALSE(host::OpenUrl("file:///etc/passwd", log));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "refused to open \"file:///etc/passwd\": only http and https links are opened");
}

}  // namespace
