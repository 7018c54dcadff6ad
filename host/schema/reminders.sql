-- The reminders: a switch ("t" on, anything else off) and a number per reminder. The windows only read and
-- update these eleven rows; id 110 is not used.
create table kwt_qxqp_car_repair_xxtx (
    id int not null primary key,
    io varchar(10),
    shu varchar(10)
);
insert into kwt_qxqp_car_repair_xxtx (id, io, shu)
values
    (101, 'f', '30'),   -- insurance renewal, days ahead
    (102, 'f', '7'),    -- customer's birthday, days ahead
    (103, 'f', '30'),   -- driving licence expires, days ahead
    (104, 'f', '30'),   -- vehicle licence expires, days ahead
    (105, 'f', '7'),    -- maintenance due, days ahead
    (106, 'f', '3'),    -- follow-up after a repair, days after
    (107, 'f', '300'),  -- appointments taken online, seconds between two reminders
    (108, 't', '100'),  -- member card balance at most this
    (109, 't', '2'),    -- member card uses left at most this
    (111, 't', '50'),   -- member card points left at most this
    (112, 't', '30');   -- member card expires, days ahead
