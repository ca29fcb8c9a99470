#pragma once

namespace vintrel
{
// The samples of a run that need work (an exponential, a division) while the others take a usual
// value. The loop that makes a value notes the sample without a branch that waits on it: the
// index is always written and only counted when work is needed. The work then follows in a loop
// of its own, whose steps the CPU can overlap.
template <int capacity>
struct ListedSamples
{
    int sample[capacity];
    int count = 0;

    // Notes the samples of one loop afresh. Its count lives in the writer, a local of the loop:
    // kept in the list, it would be read back from memory after every store of an index.
    class Writer
    {
    public:
        explicit Writer (ListedSamples& listToFill) noexcept : list (listToFill) {}
        ~Writer() { list.count = count; }

        void note (int i, bool needsWork) noexcept
        {
            list.sample[count] = i;
            count += needsWork ? 1 : 0;
        }

    private:
        ListedSamples& list;
        int count = 0;
    };

    template <typename Work>
    void forEach (Work&& work) const noexcept
    {
        for (int k = 0; k < count; ++k)
            work (sample[k]);
    }
};
} // namespace vintrel
