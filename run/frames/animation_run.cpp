#include "run/animation_run.h"

#include "picture/apng_encoder.h"
#include "picture/gif_encoder.h"
#include "picture/picture.h"
#include "picture/turtle_shape.h"
#include "run/picture_canvas.h"

#include <algorithm>

namespace zelva::run {
namespace {

using picture::Picture;

// The picture's canvas, or none while the run is only being measured.
class SwitchedCanvas final : public turtle::Canvas {
public:
    explicit SwitchedCanvas(turtle::Canvas& canvas) : canvas_(canvas) {}

    void set_drawing(bool drawing) { drawing_ = drawing; }

    void set_style(PenStyle style) override
    {
        if (drawing_) canvas_.set_style(style);
    }
    void set_width(std::int32_t width) override
    {
        if (drawing_) canvas_.set_width(width);
    }
    void set_color(Color color) override
    {
        if (drawing_) canvas_.set_color(color);
    }
    void move_to(std::int32_t x, std::int32_t y) override
    {
        if (drawing_) canvas_.move_to(x, y);
    }
    void line_to(std::int32_t x, std::int32_t y) override
    {
        if (drawing_) canvas_.line_to(x, y);
    }

private:
    turtle::Canvas& canvas_;
    bool drawing_ = true;
};

picture::TurtlePose pose_of(const turtle::TurtleState& state)
{
    return {std::int64_t{state.x} + kPictureCentre, std::int64_t{state.y} + kPictureCentre, state.heading,
            state.pen.style, state.pen.color};
}

Picture blanked_picture()
{
    Picture picture;
    picture.blank_at_start();
    return picture;
}

// The run at its start, and the plan of its frames.
class FrameRun {
public:
    FrameRun(turtle::RunRequest request, const AnimationChoice& choice)
        : choice_(choice),
          canvas_(picture_canvas_),
          run_(std::move(request), canvas_),
          start_(run_.snapshot())
    {
        start_picture_ = picture_;
        canvas_.set_drawing(false);
        run_.run_to_end();
        canvas_.set_drawing(true);
        moves_ = frame_moves(choice.frames, run_.state().moves);
    }

    // Every frame from the start into `encoder`, until `keep_going` says no.
    void encode(picture::AnimationEncoder& encoder, const AnimationProgress& progress,
                const std::function<bool()>& keep_going)
    {
        run_.resume(start_);
        picture_ = start_picture_;
        std::vector<std::uint32_t> frame;
        for (std::size_t i = 0; i < moves_.size() && keep_going(); ++i) {
            const std::int32_t more = moves_[i] - run_.state().moves;
            if (more > 0) run_.run_moves(more);
            std::span<const std::uint32_t> pixels = picture_.pixels();
            if (choice_.turtle) {
                frame.assign(pixels.begin(), pixels.end());
                picture::draw_turtle(frame, Picture::kWidth, Picture::kHeight, pose_of(run_.state()));
                pixels = frame;
            }
            const bool last = i + 1 == moves_.size();
            encoder.add_frame(pixels,
                              last ? std::max(choice_.frame_time, kHeldFrameTime) : choice_.frame_time);
            if (progress) progress(i + 1, moves_.size());
        }
    }

private:
    AnimationChoice choice_;
    // Blanked as at start-up before the run starts on it.
    Picture picture_ = blanked_picture();
    Picture start_picture_;
    PictureCanvas picture_canvas_{picture_};
    SwitchedCanvas canvas_;
    turtle::Run run_;
    turtle::RunSnapshot start_;
    std::vector<std::int32_t> moves_;
};

}  // namespace

std::vector<unsigned char> animate_run(turtle::RunRequest request, const AnimationChoice& choice,
                                       AnimationFormat format, const AnimationProgress& progress)
{
    FrameRun run(std::move(request), choice);
    const auto always = [] { return true; };
    if (format == AnimationFormat::apng) {
        picture::ApngEncoder encoder(Picture::kWidth, Picture::kHeight);
        run.encode(encoder, progress, always);
        return encoder.finish();
    }
    picture::GifEncoder exact(Picture::kWidth, Picture::kHeight, picture::GifColourRule::exact);
    run.encode(exact, progress, [&] { return !exact.out_of_colours(); });
    if (!exact.out_of_colours()) return exact.finish();
    picture::GifEncoder reduced(Picture::kWidth, Picture::kHeight, picture::GifColourRule::reduced);
    run.encode(reduced, progress, always);
    return reduced.finish();
}

}  // namespace zelva::run
