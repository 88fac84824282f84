#include <gtest/gtest.h>

#include "platform/view/utf8.h"
#include "view_fixture.h"

using namespace platform;
using viewtest::ViewTest;

namespace {

class TextTest : public ViewTest {};

TEST_F(TextTest, SampleSheet) {
  target->clear(Color::white());
  TextStyle style;
  style.size = 28;
  float y = 10;
  for (const char* line : {"English: Backgammon", "Русский: Нарды и кости", "Türkçe: Tavla oyunu ğüşıöç İ",
                           "فارسی: تخته نرد"}) {
    TextStyle s = style;
    s.rightToLeft = std::string_view(line).starts_with("\xd9");
    RenderedText r = text.render(line, s, 620, 0);
    painter->drawImage(r.image, {10, y, float(r.image.width()), float(r.image.height())});
    y += 50;
  }
  ASSERT_TRUE(target->savePng(viewtest::screenshotPath("text_sample")));
}

}  // namespace
