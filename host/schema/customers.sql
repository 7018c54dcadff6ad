-- Repair customers, one row per vehicle.
create table BA_qxqp_repair_repaircustomer_info (
    customer_id varchar(20) not null primary key,
    mc varchar(60),       -- plate
    cx varchar(60),       -- model
    cz varchar(30),       -- owner
    address varchar(80),
    phone varchar(20),    -- the owner's telephone
    mobile varchar(20),   -- that of whoever brings the car
    fdjhm varchar(60),    -- engine number
    cjhm varchar(60),     -- frame number
    card_id varchar(50),  -- identity card
    birthday datetime
);

create index repair_customers_by_plate on BA_qxqp_repair_repaircustomer_info (mc);

-- Buyers of parts. Their codes begin with LSKH, which is how the windows tell them from repair customers.
create table BA_qxqp_repair_salecustomer_info (
    customer_id varchar(20) not null primary key,
    cz varchar(30),       -- name
    address varchar(80),
    phone varchar(20)
);
