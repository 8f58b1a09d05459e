/*
 * Tests TRttiUtil, which creates objects from names given when their types were registered. Each
 * test registers one plain type and one component type, and unregisters them in TearDown. A memory
 * appender added to the shared logger collects error-level entries. Unknown names and results of
 * the wrong class raise AppException with set texts, and an unknown name is also logged.
 */
#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/MemoryLogAppender.h"
#include "app/RttiUtil.h"

#include <QObject>
#include <gtest/gtest.h>

class TRttiSample : public TObject
{
};

// Never registered: it is only asked for as the target type of a cast that must fail.
class TRttiOther : public TObject
{
};

// Derives from both QObject and TObject so that CreateComponent can build it with an owner as its
// QObject parent.
class TRttiComponent : public QObject, public TObject
{
public:
    explicit TRttiComponent(QObject *owner) : QObject(owner) {}
};

namespace {

class RttiUtilTest : public ::testing::Test
{
protected:
    // Registration runs before every test, and the names used here carry a unit prefix before the
    // class name.
    void SetUp() override
    {
        TRttiUtil::RegisterType<TRttiSample>(QStringLiteral("URttiSample.TRttiSample"));
        TRttiUtil::RegisterComponent<TRttiComponent>(QStringLiteral("URttiComponent.TRttiComponent"));
        errors.SetErrorLevel();
        TLog::GetLogger()->AddAppender(&errors);
    }
    // The appender is removed before the fixture, and its errors member, are destroyed.
    void TearDown() override
    {
        TLog::GetLogger()->RemoveAppender(&errors);
        TRttiUtil::Unregister(QStringLiteral("URttiSample.TRttiSample"));
        TRttiUtil::Unregister(QStringLiteral("URttiComponent.TRttiComponent"));
    }
    TMemoryLogAppender errors;
};

// Returns the AppException's message, or a marker text when the call raises nothing. Other
// exception types are not caught.
QString MessageOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const AppException &e) {
        return e.message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace

TEST_F(RttiUtilTest, CreatesRegisteredClassesByQualifiedName)
{
    auto object = TRttiUtil::CreateInstance(QStringLiteral("URttiSample.TRttiSample"));
    ASSERT_NE(dynamic_cast<TRttiSample *>(object.get()), nullptr);
    EXPECT_EQ(object->ClassName(), "TRttiSample");

    auto typed = TRttiUtil::CreateAs<TRttiSample>(QStringLiteral("URttiSample.TRttiSample"));
    EXPECT_NE(typed, nullptr);

    QObject owner;
    QObject *component = TRttiUtil::CreateComponent(QStringLiteral("URttiComponent.TRttiComponent"), &owner);
    // The owner passed to CreateComponent becomes the component's QObject parent.
    EXPECT_EQ(component->parent(), &owner);
}

TEST_F(RttiUtilTest, UnknownNameIsLoggedAndRaised)
{
    // The unqualified class name is not enough: names are unit-qualified.
    EXPECT_EQ(MessageOf([] { TRttiUtil::CreateInstance(QStringLiteral("TRttiSample")); }),
              "Can not find class type: TRttiSample");
    // The error entry's text has the form "[error]", then a tab, then the message.
    EXPECT_TRUE(errors.Text().contains("[error]\tCan not find class type: TRttiSample"));
    EXPECT_EQ(MessageOf([] { TRttiUtil::CreateComponent(QStringLiteral("UNope.TNope"), nullptr); }),
              "Can not find class type: UNope.TNope");
}

// Creating works, but the result is not of the requested type. The message names the requested
// type and the real one.
TEST_F(RttiUtilTest, WrongClassGivesCastError)
{
    EXPECT_EQ(MessageOf([] { TRttiUtil::CreateAs<TRttiOther>(QStringLiteral("URttiSample.TRttiSample")); }),
              "Cast Error: TObject to TRttiOther, Real type: TRttiSample");
    // A plain class is not a component.
    EXPECT_EQ(MessageOf([] { TRttiUtil::CreateComponent(QStringLiteral("URttiSample.TRttiSample"), nullptr); }),
              "Cast Error: TObject to TComponent, Real type: TRttiSample");
}
