#pragma once

#include "shared/update/Product.h"

#include <juce_core/juce_core.h>

namespace kaver
{
struct AboutText
{
    juce::String title;
    juce::String message; // lines joined by "\n", none after the last
};

struct UpdateQuestionText
{
    juce::String title;
    juce::String message;
    juce::String openButton;  // result 1: open the maker's top page
    juce::String laterButton; // result 2: go on to the about box
};

// The about box in English, or in Japanese when japanese is set.
AboutText aboutText (const Product& product, bool japanese);

// The question whether to fetch a newer version, in English or Japanese.
UpdateQuestionText updateQuestionText (const Product& product, bool japanese);
} // namespace kaver
