#include <gtest/gtest.h>

#include "foundation/XFastCast.h"

#include <memory>
#include <vector>

namespace
{
    // A small model of the program's classes: a root, an interface some classes also implement
    // (so a cast to it moves the pointer), and a listener base placed before the root in one of
    // them, so that the root itself does not start at the object's address.
    struct Root             { virtual ~Root() = default; int rootValue = 1; };
    struct Surface          { virtual ~Surface() = default; int surfaceValue = 2; };
    struct Listener         { virtual ~Listener() = default; double pad[3] {}; };

    struct Plain : Root                      { int plainValue = 3; };
    struct Shown : Root, Surface             { int shownValue = 4; };
    struct ShownDeeper : Shown               { int deeperValue = 5; };
    struct Listening : Listener, Root, Surface { int listeningValue = 6; };

    template <int N>
    struct Many : Root { int index = N; };

    template <typename Target>
    void xexpectSameAsDynamicCast (const std::vector<Root*>& objects)
    {
        // Twice: the first pass fills the table, the second answers from it.
        for (int pass = 0; pass < 2; ++pass)
            for (auto* object : objects)
                EXPECT_EQ (XfastCast<Target> (object), dynamic_cast<Target*> (object))
                    << "pass " << pass << ", " << typeid (*object).name();
    }
}

TEST (XFastCast, AnswersAsDynamicCastForDowncastsCrossCastsAndClassesBeyondItsTable)
{
    std::vector<std::unique_ptr<Root>> owned;
    owned.push_back (std::make_unique<Plain>());
    owned.push_back (std::make_unique<Shown>());
    owned.push_back (std::make_unique<ShownDeeper>());
    owned.push_back (std::make_unique<Listening>());

    // More classes than the table holds: the rest are answered by dynamic_cast itself.
    owned.push_back (std::make_unique<Many<0>>());  owned.push_back (std::make_unique<Many<1>>());
    owned.push_back (std::make_unique<Many<2>>());  owned.push_back (std::make_unique<Many<3>>());
    owned.push_back (std::make_unique<Many<4>>());  owned.push_back (std::make_unique<Many<5>>());
    owned.push_back (std::make_unique<Many<6>>());  owned.push_back (std::make_unique<Many<7>>());
    owned.push_back (std::make_unique<Many<8>>());  owned.push_back (std::make_unique<Many<9>>());
    owned.push_back (std::make_unique<Many<10>>()); owned.push_back (std::make_unique<Many<11>>());
    owned.push_back (std::make_unique<Many<12>>()); owned.push_back (std::make_unique<Many<13>>());
    owned.push_back (std::make_unique<Shown>());    // a class already in the table, a second object
    owned.push_back (std::make_unique<Listening>());

    std::vector<Root*> objects;

    for (auto& object : owned)
        objects.push_back (object.get());

    objects.push_back (nullptr);

    xexpectSameAsDynamicCast<Shown> (objects);
    xexpectSameAsDynamicCast<ShownDeeper> (objects);
    xexpectSameAsDynamicCast<Listening> (objects);
    xexpectSameAsDynamicCast<Surface> (objects);        // a cross cast: the pointer moves
    xexpectSameAsDynamicCast<Many<13>> (objects);       // past the table's sixteen classes
}

TEST (XFastCast, ACrossCastReachesTheInterfaceOfTheObjectItself)
{
    Listening first, second;
    Root* asRoot = &second;

    auto* surface = XfastCast<Surface> (static_cast<Root*> (&first));
    ASSERT_NE (surface, nullptr);
    EXPECT_EQ (surface->surfaceValue, 2);

    // The remembered adjustment lands inside the second object, not the first.
    auto* again = XfastCast<Surface> (asRoot);
    EXPECT_EQ (again, static_cast<Surface*> (&second));

    const Root* constant = &second;
    EXPECT_EQ (XfastCast<const Surface> (constant), static_cast<const Surface*> (&second));
}
