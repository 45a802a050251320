/*
 * Turns a run into an animation file, one frame at a time. The run is first made without drawing
 * to learn its number of moves, from which the frames are planned; it is then resumed from its
 * start and drawn on from frame to frame, each picture going to the encoder. If a GIF's exact
 * colours run out, its frames are encoded again from the first with reduced ones. Frames must go
 * in order, and the run and its picture are rewound together.
 */
#include "run/animation_run.h"

#include "picture/apng_encoder.h"
#include "picture/gif_encoder.h"
#include "picture/picture.h"
#include "picture/turtle_shape.h"
#include "run/picture_canvas.h"

#include <algorithm>
#include <memory>
#include <span>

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
    // On from the start, so that whatever the run sends while it is constructed reaches the
    // picture before its copy is taken.
    bool drawing_ = true;
};

picture::TurtlePose pose_of(const turtle::TurtleState& state)
{
    // Widened before the shift, so that a coordinate near the 32-bit limit cannot overflow.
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
    // Leaves the run at its end, so rewind() must come before the first encode().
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

    std::size_t frame_count() const { return moves_.size(); }

    // Back at the start, before the first frame.
    void rewind()
    {
        run_.resume(start_);
        // Assigned in place, since picture_canvas_ goes on drawing on this same picture_.
        picture_ = start_picture_;
    }

    // Frame `i` into `encoder`: the frames before it are in already.
    void encode(std::size_t i, picture::AnimationEncoder& encoder)
    {
        // The picture carries on from the frame before: planned moves 0, 5 and 10 run 0, 5 and 5
        // more.
        const std::int32_t more = moves_[i] - run_.state().moves;
        if (more > 0) run_.run_moves(more);
        std::span<const std::uint32_t> pixels = picture_.pixels();
        if (choice_.turtle) {
            // The turtle goes on a copy: drawn on picture_ it would still be there in later
            // frames.
            frame_.assign(pixels.begin(), pixels.end());
            picture::draw_turtle(frame_, Picture::kWidth, Picture::kHeight, pose_of(run_.state()));
            pixels = frame_;
        }
        const bool last = i + 1 == moves_.size();
        // The last frame stays for at least kHeldFrameTime, longer if the chosen frame time is.
        encoder.add_frame(pixels, last ? std::max(choice_.frame_time, kHeldFrameTime) : choice_.frame_time);
    }

private:
    AnimationChoice choice_;
    // Blanked as at start-up before the run starts on it.
    Picture picture_ = blanked_picture();
    Picture start_picture_;
    // The order of the members matters: picture_canvas_ is made on picture_, canvas_ on
    // picture_canvas_, run_ on canvas_, and start_ is taken from run_. They refer to one another,
    // so a FrameRun must stay where it is made.
    PictureCanvas picture_canvas_{picture_};
    SwitchedCanvas canvas_;
    turtle::Run run_;
    turtle::RunSnapshot start_;
    std::vector<std::int32_t> moves_;
    std::vector<std::uint32_t> frame_;  // a frame with the turtle on it
};

std::unique_ptr<picture::AnimationEncoder> first_encoder(AnimationFormat format)
{
    if (format == AnimationFormat::apng) {
        return std::make_unique<picture::ApngEncoder>(Picture::kWidth, Picture::kHeight);
    }
    return std::make_unique<picture::GifEncoder>(Picture::kWidth, Picture::kHeight,
                                                 picture::GifColourRule::exact);
}

}  // namespace

// The run and the encoder of its frames: a GIF's first with its exact
// colours, and when they run out, a second with the reduced ones.
class AnimationMaker::Frames {
public:
    Frames(turtle::RunRequest request, const AnimationChoice& choice, AnimationFormat format)
        : run_(std::move(request), choice),
          encoder_(first_encoder(format))
    {
        run_.rewind();
        // first_encoder makes a GifEncoder for this format, so the cast holds; encoder_ stays the
        // owner.
        if (format == AnimationFormat::gif) exact_gif_ = static_cast<picture::GifEncoder*>(encoder_.get());
    }

    // False only when no frame was left to encode. With 100 frames and the colours running out at
    // the 40th, 140 calls return true: 40 with exact colours, then all 100 again. done() falls
    // from 39 to 0 in the call that switches.
    bool encode_frame()
    {
        if (finished()) return false;
        run_.encode(next_++, *encoder_);
        if (exact_gif_ && exact_gif_->out_of_colours()) {
            // Cleared before encoder_ is replaced, which destroys the encoder it points to; null
            // also keeps the switch from happening twice.
            exact_gif_ = nullptr;
            reducing_ = true;
            encoder_ = std::make_unique<picture::GifEncoder>(Picture::kWidth, Picture::kHeight,
                                                             picture::GifColourRule::reduced);
            run_.rewind();
            next_ = 0;
        }
        return true;
    }

    bool finished() const { return next_ == run_.frame_count(); }
    std::size_t done() const { return next_; }
    std::size_t total() const { return run_.frame_count(); }
    bool reducing() const { return reducing_; }
    std::vector<unsigned char> take_file() { return encoder_->finish(); }

private:
    FrameRun run_;
    std::unique_ptr<picture::AnimationEncoder> encoder_;
    picture::GifEncoder* exact_gif_ = nullptr;  // the encoder, while it is the exact GIF one
    std::size_t next_ = 0;  // the next frame to encode
    bool reducing_ = false;
};

AnimationMaker::AnimationMaker(turtle::RunRequest request, const AnimationChoice& choice,
                               AnimationFormat format)
    : frames_(std::make_unique<Frames>(std::move(request), choice, format))
{}

AnimationMaker::~AnimationMaker() = default;

bool AnimationMaker::encode_frame()
{
    return frames_->encode_frame();
}

bool AnimationMaker::finished() const
{
    return frames_->finished();
}

std::size_t AnimationMaker::frames_done() const
{
    return frames_->done();
}

std::size_t AnimationMaker::frames_total() const
{
    return frames_->total();
}

bool AnimationMaker::reducing_colours() const
{
    return frames_->reducing();
}

std::vector<unsigned char> AnimationMaker::take_file()
{
    return frames_->take_file();
}

// Progress may be empty; otherwise it is told after each frame, and its count drops to 0 when a
// GIF starts again with reduced colours.
std::vector<unsigned char> animate_run(turtle::RunRequest request, const AnimationChoice& choice,
                                       AnimationFormat format, const AnimationProgress& progress)
{
    AnimationMaker maker(std::move(request), choice, format);
    while (maker.encode_frame()) {
        if (progress) progress(maker.frames_done(), maker.frames_total());
    }
    return maker.take_file();
}

}  // namespace zelva::run
