#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

class XBaseObject;
class XCompilableIO;
class XComponent;
class XCTLCompilableComponent;
class XIOBufferIDAllocator;

/**
    The blocks and wires of one control-logic pre-compile, held in flat arrays: per block its
    flags and where its points start, per point its wiring, per wire the block and input it
    reaches. The pre-compile records each block as it resets it, then levels (Kahn's
    algorithm), orders and hands out the buffers on these arrays alone and writes the results
    back in one more pass over the blocks. The objects are visited twice in all, each block
    touching its own points and links only, so the time grows with the block count also where
    the blocks no longer fit the cache.

    The arrays take a block's wiring only when the walk over the objects (the levelling,
    XassignIOBuffer and the release of the inputs) would log nothing for it: every point within
    its count a control-logic point of its own direction, every wire a compilable link from its
    own block to a recorded block's connected input whose link it is, and every wired input
    reached by exactly its wire. Otherwise XisUsable answers false and the caller walks the
    objects as before; the results of both are the same (tests compare them).

    Message thread only; one per schematic, reused so that its arrays keep their capacity.

    @see XControlSchematicContainer, XModuleLevelling
*/
class XCTLBlockGraph
{
public:
    XCTLBlockGraph() = default;

    /** Empties the graph for a new run; the arrays keep their capacity. */
    void Xclear();

    /** Resets the compile state of a block, its points and links (as
        XCompilableComponent::XresetCompileState does) and records its kind, its points within
        their counts and the wires that leave its outputs. A link entry that is empty or not a
        compilable link is logged and leaves the block to the walk over the objects; the
        block's other points are reset all the same. */
    void XaddBlock (XCTLCompilableComponent& block);

    /** Asks the processor for the objects XaddBlock will read of the children after index: a
        child's object, then its point lists, its points and its links, each stage a few
        children nearer, so that the cache misses of several blocks overlap. Only a hint: it
        changes nothing. */
    void XprefetchAhead (const juce::OwnedArray<XBaseObject>& children, int index) noexcept;

    /** Finds the block and input of every wire. False when the wiring is one the arrays do not
        take (see the class notes), or there are more blocks than 16-bit counts number. */
    bool XresolveWires();

    /** Levels, places and orders the blocks, draws the connected outputs' buffers from
        allocator in processing order (as XassignIOBuffer does, with the same log line when
        it runs out), writes every block's, point's and link's compile state back and appends
        the placed blocks to order. Answers how many blocks were placed. */
    int XorderAndAssign (juce::uint16 blockCount, XIOBufferIDAllocator& allocator, juce::uint16& logicCounter,
                         juce::Array<XCTLCompilableComponent*>& order);

    /** The blocks recorded, in the order they were added. */
    const std::vector<XCTLCompilableComponent*>& XgetBlocks() const noexcept   { return blocks; }

    /** False once a block or wire was recorded that the arrays do not take. */
    bool XisUsable() const noexcept   { return usable; }

private:
    struct Block
    {
        int firstInput = 0;         // into inputs
        int firstOutput = 0;        // into outputs
        int firstWire = 0;          // into wires
        int wiredInputs = 0;
        bool source = false;
        bool feedback = false;
        bool sink = false;          // an output block that is not a feedback block: placed last
    };

    struct Input
    {
        XCompilableIO* point = nullptr;
        XComponent* link = nullptr;  // the link a connected input names
        int sourceOutput = -1;       // into outputs, once its wire is found
        int sourceBlock = -1;
        bool connected = false;
    };

    struct Output
    {
        XCompilableIO* point = nullptr;
        int firstWire = 0;           // into wires; the next output's firstWire ends them
        juce::uint16 bufferID = 0xFFFF;
        bool connected = false;
    };

    struct Wire
    {
        XComponent* link = nullptr;
        XComponent* destination = nullptr;
        int destinationIndex = 0;
        int destinationBlock = -1;
    };

    int xfindBlock (const XComponent* component) const noexcept;
    bool xconsumed (int source, int destination) const noexcept;
    void xlevel();
    void xplace (juce::uint16 blockCount);
    void xdrawBuffers (XIOBufferIDAllocator& allocator, juce::uint16& logicCounter);
    void xwriteBack();
    void xprefetchBlock (size_t b) const noexcept;

    std::vector<XCTLCompilableComponent*> blocks;
    std::vector<Block> blockInfo;
    std::vector<Input> inputs;
    std::vector<Output> outputs;
    std::vector<Wire> wires;

    // Per block: level (0 while unknown), the highest level of an input seen so far, inputs
    // still waiting, place level and position in processing order (-1: not placed).
    std::vector<int> level, highestInput, waiting, place, position;
    std::vector<int> ready, levelStart, sequence;
    std::vector<char> readByPlacedBlock;

    // Open addressing from a block's address to its index (the wires name their destinations by
    // address); a power of two twice the block count at least.
    std::vector<const XComponent*> slotKeys;
    std::vector<int> slotValues;

    // The blocks among the next children, by child index modulo its size (null: not a block).
    std::array<XCTLCompilableComponent*, 16> ahead {};

    juce::uint16 emptyInputID = 0;
    bool usable = true;

    JUCE_DECLARE_NON_COPYABLE (XCTLBlockGraph)
};
